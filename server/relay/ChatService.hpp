#pragma once

#include "relay/ChatIdentity.hpp"
#include "relay/Protocol.hpp"
#include "relay/Room.hpp"
#include "relay/Wire.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace relay {

struct ChatLimits {
    std::size_t maxUsers = 20000; // logged in at once
    // Users who follow one id's state: what one change of it costs at most.
    std::size_t maxFollowers = 1000;
};

// The relay's chat: users log in with their id and a proof of it (ChatIdentity), set their
// online state, follow friends' states and send each other private messages, which the relay
// stamps with the sender's logged-in id. What a user follows goes when the user leaves.
class ChatService {
  public:
    using SendFn = std::function<void(ClientId, const std::vector<std::uint8_t>&)>;

    // Without an identity, an id belongs to its first secret while its user is logged in.
    ChatService(SendFn send, ChatLimits limits, std::shared_ptr<ChatIdentity> identity);

    // One chat message of a session; why it was refused, if it was.
    std::optional<Failure> Handle(ClientId client, ToRelay kind, Reader& in);
    void Disconnect(ClientId client);

    std::size_t userCount() const { return users_.size(); }
    // Follow links held, over all users.
    std::size_t followCount() const;

  private:
    struct User {
        ClientId client = 0;
        std::uint8_t state = kChatHidden;
        std::vector<std::string> following;
    };

    void Login(ClientId client, std::string user, std::string_view secret);
    void Follow(User& user, const std::string& name, std::vector<std::string> ids);
    void Unfollow(const std::string& name, User& user);
    void SetState(const std::string& user, std::uint8_t state);
    void TellFollowers(const std::string& user);
    const std::string* UserOf(ClientId client) const;
    std::uint8_t StateOf(std::string_view user) const;

    SendFn send_;
    ChatLimits limits_;
    std::shared_ptr<ChatIdentity> identity_;
    std::map<std::string, User, std::less<>> users_;
    std::unordered_map<ClientId, std::string> byClient_;
    // Who follows whom: user -> the logged-in users who follow them.
    std::map<std::string, std::set<std::string>, std::less<>> followers_;
};

} // namespace relay
