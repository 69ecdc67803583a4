#pragma once

#include "relay/ChatIdentity.hpp"

#include <string>
#include <string_view>

namespace relay {

// A key shorter than this is refused.
inline constexpr std::size_t kMinChatKey = 16;

// The chat token of an id: HMAC-SHA256 of the id under the relay's key, in hexadecimal.
std::string IssueToken(std::string_view key, std::string_view user);

// Admits an id with the token issued for it under the relay's key.
class TokenIdentity : public ChatIdentity {
  public:
    explicit TokenIdentity(std::string key) : key_(std::move(key)) {}
    bool Admit(std::string_view user, std::string_view token) override;

  private:
    std::string key_;
};

} // namespace relay
