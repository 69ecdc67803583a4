// The language file reader (XML).
#include "FuzzLog.hpp"

#include "core/LocalizationManager.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminating zero, so the reader gets a view with an explicit length.
    LocalizationManager::ReadLanguage(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz");
    return 0;
}
