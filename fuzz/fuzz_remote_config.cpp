// The remote-configuration answer reader (a JSON object of values).
#include "FuzzLog.hpp"

#include "platform/sdk/RemoteConfig.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto values = engine::RemoteConfig::ReadDocument(
        std::string_view(reinterpret_cast<const char*>(data), size));
    // A document that was not accepted has no values to convert.
    if (!values) return 0;
    for (const auto& [key, text] : *values) {
        // Every value goes through all three conversions whatever its text looks like, so text
        // that does not fit a type is tried too.
        const engine::RemoteConfig::Value value{text, engine::RemoteConfig::ValueSource::Remote};
        value.BooleanValue();
        value.LongValue();
        value.DoubleValue();
    }
    return 0;
}
