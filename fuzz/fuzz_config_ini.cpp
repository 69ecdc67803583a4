// The configuration file reader (quillfang.ini).
#include "FuzzLog.hpp"

#include "platform/engine/Config.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The configuration is shared by all calls, so it is emptied first; keys from an earlier input
    // could otherwise answer the lookups below.
    engine::Config::Clear();
    engine::Config::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // The lookups cover the typed getters and the plain one, each with its own fallback.
    engine::Config::GetInt("time.port", 123);
    engine::Config::GetFloat("remote_config.timeout_seconds", 10.0f);
    engine::Config::GetBool("settings.memory", false);
    engine::Config::Get("time.server", "");
    return 0;
}
