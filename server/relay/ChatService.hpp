#pragma once

#include "relay/Protocol.hpp"
#include "relay/Room.hpp"
#include "relay/Wire.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace relay {

// The relay's chat: users log in with their id and a secret of their own, set their online
// state, follow friends' states and send each other private messages, which the relay stamps
// with the sender's logged-in id. The first log-in of an id fixes its secret for as long as
// the relay runs; a later log-in with another secret is refused.
class ChatService {
  public:
    using SendFn = std::function<void(ClientId, const std::vector<std::uint8_t>&)>;

    explicit ChatService(SendFn send) : send_(std::move(send)) {}

    // One chat message of a session; false when it is malformed.
    bool Handle(ClientId client, ToRelay kind, Reader& in);
    void Disconnect(ClientId client);

    std::size_t userCount() const { return users_.size(); }

  private:
    struct User {
        ClientId client = 0;
        std::uint8_t state = kChatHidden;
    };

    void Login(ClientId client, std::string user, const std::string& secret);
    void SetState(const std::string& user, std::uint8_t state);
    void TellFollowers(const std::string& user);
    const std::string* UserOf(ClientId client) const;
    std::uint8_t StateOf(const std::string& user) const;

    SendFn send_;
    std::map<std::string, std::string, std::less<>> secrets_;
    std::map<std::string, User, std::less<>> users_;
    std::unordered_map<ClientId, std::string> byClient_;
    // Who follows whom: user -> the users who added them as a friend.
    std::map<std::string, std::set<std::string>, std::less<>> followers_;
};

} // namespace relay
