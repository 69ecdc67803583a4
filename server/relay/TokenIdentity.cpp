/*
 * Derives a user's token with a keyed hash and checks one by deriving it again, so no issued token
 * is stored.
 */
#include "relay/TokenIdentity.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace relay {

std::string IssueToken(std::string_view key, std::string_view user) {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(user.data()), user.size(), mac.data(),
              &length))
        return {};
    return ToHex(std::span(mac.data(), length));
}

bool TokenIdentity::Admit(std::string_view user, std::string_view token) {
    const std::string expected = IssueToken(key_, user);
    // IssueToken returns an empty string when HMAC fails; this test then refuses everyone, even
    // with an empty token.
    return !expected.empty() && SameSecret(expected, token);
}

} // namespace relay
