// The relay's relay.conf reader: settings or one error naming the line, never a crash.
#include "FuzzLog.hpp"

#include "host/RelayConfig.hpp"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        relay::ParseRelayConfig(std::string_view(reinterpret_cast<const char*>(data), size),
                                "fuzz");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
