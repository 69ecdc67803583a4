#pragma once

#include "platform/realtime/RelayConnection.hpp"
#include "relay/Wire.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// What the chat client reports, from inside its Service step.
class ChatListener {
  public:
    virtual ~ChatListener() = default;
    virtual void OnChatConnected() {}
    virtual void OnChatDisconnected() {}
    virtual void OnChatStateChange(int /*state*/) {}
    virtual void DebugReturn(const std::string& /*message*/) {}
    // sender: the id the relay checked at the sender's log-in.
    virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*message*/) {}
    virtual void OnStatusUpdate(const std::string& /*user*/, int /*status*/) {}
};

// The chat on the relay: logs in with a user id and that user's token, sets the own online
// state, follows friends' states and sends private messages. Which friends are online is the
// realtime session's question (Realtime::FindFriends), so it is answered without the chat.
class ChatClient {
  public:
    enum class State { Disconnected, Connecting, LoggingIn, Connected };

    explicit ChatClient(ChatListener& listener) : listener_(listener) {}

    bool Connect(const std::string& host, std::uint16_t port, std::string userId,
                 std::string token);
    void Disconnect();
    // Takes what arrived and reports it, keeps the session alive, sends what is queued.
    void Service();
    // Handles one packet as the relay sent it; Service does this with each arrival.
    void Receive(std::span<const std::uint8_t> packet);

    State state() const { return state_; }
    bool CanChat() const { return state_ == State::Connected; }
    const std::string& userId() const { return userId_; }

    bool SetOnlineStatus(int state);
    bool AddFriends(std::span<const std::string> ids);
    // Whether the message was handed to the relay (only while logged in).
    bool SendPrivateMessage(const std::string& target, const std::string& message);

  private:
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
