// The geolocation reply reader of the consent gate (a JSON object with the country and region).
#include "FuzzLog.hpp"

#include "menus/ConsentRegions.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ConsentRegions::FromReply(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
