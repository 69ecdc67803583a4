#pragma once

#include "platform/realtime/RelayConnection.hpp"
#include "relay/Wire.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What the chat client reports, from inside its Service step.
class ChatListener {
  public:
    struct FoundFriend {
        std::string name;
        bool isOnline = false;
    };
    virtual ~ChatListener() = default;
    virtual void OnChatConnected() {}
    virtual void OnChatDisconnected() {}
    virtual void OnChatStateChange(int /*state*/) {}
    virtual void DebugReturn(const std::string& /*message*/) {}
    // sender: the id the relay checked at the sender's log-in.
    virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*message*/) {}
    virtual void OnStatusUpdate(const std::string& /*user*/, int /*status*/) {}
    virtual void OnFriendsFound(const std::vector<FoundFriend>& /*friends*/) {}
};

// The chat on the relay: logs in with a user id and that user's token, sets the own online
// state, follows friends' states, sends private messages and asks which friends are online.
class ChatClient {
  public:
    enum class State { Disconnected, Connecting, LoggingIn, Connected };

    explicit ChatClient(ChatListener& listener) : listener_(listener) {}

    bool Connect(const std::string& host, std::uint16_t port, std::string userId,
                 std::string token);
    void Disconnect();
    // Takes what arrived and reports it, keeps the session alive, sends what is queued.
    void Service();

    State state() const { return state_; }
    bool CanChat() const { return state_ == State::Connected; }
    const std::string& userId() const { return userId_; }

    bool SetOnlineStatus(int state);
    bool AddFriends(std::span<const std::string> ids);
    // Whether the message was handed to the relay (only while logged in).
    bool SendPrivateMessage(const std::string& target, const std::string& message);
    bool FindFriends(std::span<const std::string> ids);

  private:
    void Handle(std::span<const std::uint8_t> packet);
    void Lost();
    bool Send(const relay::Writer& w);

    ChatListener& listener_;
    RelayConnection connection_;
    State state_ = State::Disconnected;
    std::string userId_;
    std::string secret_;
    double lastPing_ = 0.0;
    double lastHeard_ = 0.0;
};

} // namespace engine
