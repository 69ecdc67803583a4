#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace relay {

// Decides who may log in to the chat under an id.
class ChatIdentity {
  public:
    virtual ~ChatIdentity() = default;
    // Whether the secret (a token, or the id's own secret) proves the id; never logs it.
    virtual bool Admit(std::string_view user, std::string_view secret) = 0;
    // The id's user logged out.
    virtual void Forget(std::string_view /*user*/) {}
};

// Lower-case hexadecimal.
std::string ToHex(std::span<const std::uint8_t> bytes);
// Equality in a time that depends on the lengths only.
bool SameSecret(std::string_view a, std::string_view b);

} // namespace relay
