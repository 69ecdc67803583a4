// The promotion file reader (the promotion number and the promoted app's store id).
#include "FuzzLog.hpp"

#include "services/OwnAdController.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = OwnAdController::ParsePromotionFile(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (OwnAdController::IsAppId(file.storeId)) OwnAdController::PercentEncode(file.storeId);
    return 0;
}
