/*
 * Turns bytes into hexadecimal text and compares secrets without stopping at the first byte that
 * differs.
 */
#include "relay/ChatIdentity.hpp"

#include <openssl/crypto.h>

namespace relay {

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High four bits first: 0xA7 becomes "a7".
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

bool SameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace relay
