// The whole-file JSON stores (notifications, games service) as read back from the disk.
#include "FuzzLog.hpp"

#include "platform/sdk/JsonFile.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto object =
            engine::ParseJsonObject(std::string_view(reinterpret_cast<const char*>(data), size)))
        object->dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
