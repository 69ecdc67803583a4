// The time server's reply reader.
#include "FuzzLog.hpp"

#include "core/TimeManager.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string failure;
    const auto milliseconds = TimeManager::ReadTransmitTime(std::span(data, size), failure);
    // Only a time the reader accepted is converted; the optional is empty otherwise and must not
    // be dereferenced.
    if (milliseconds) TimeManager::ToLocalDateTime(*milliseconds);
    return 0;
}
