/*
 * Runs a chat session over a relay connection as a small state machine, driven by Service and the
 * packets it hands to Receive. Connect opens the transport, its Connected event sends the greeting
 * and the log-in, and the relay's acceptance unlocks outgoing chat, which Send refuses in every
 * other state. A session ends through Disconnect, whether asked for, refused, lost or silent.
 * Service must be called regularly, as polling, pings and the silence check happen only there.
 */
#include "platform/realtime/ChatClient.hpp"

#include "relay/Protocol.hpp"

#include <algorithm>
#include <chrono>

namespace engine {

using relay::FromRelay;
using relay::ToRelay;

namespace {

relay::Writer Start(ToRelay kind) {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Silence counts from the last packet of any kind: with one at 10.0 s, a Service at 15.0 s goes on
// and one at 15.1 s ends the session.
constexpr double kPingSeconds = 1.0;
constexpr double kSilenceSeconds = 5.0;
// The chat's own version on the relay, apart from the game's rooms.
constexpr std::string_view kChatVersion = "chat-1.0";

} // namespace

bool ChatClient::Connect(const std::string& host, std::uint16_t port, std::string userId,
                         std::string token) {
    // Ends an earlier session first, callbacks included, so the listener sees it close before the
    // new one starts. A refusal below leaves the state Disconnected with no further callback.
    Disconnect();
    userId_ = std::move(userId);
    secret_ = std::move(token);
    // An id the relay would cut is another user's: refused here, as the relay would.
    if (userId_.empty() || userId_.size() > relay::kMaxPlayerName || secret_.empty() ||
        secret_.size() > relay::kMaxChatSecret || !connection_.Open(host, port))
        return false;
    state_ = State::Connecting;
    lastHeard_ = Now();
    listener_.OnChatStateChange(static_cast<int>(state_));
    return true;
}

void ChatClient::Disconnect() {
    // The state changes before the callbacks run, so a listener that calls Disconnect again causes
    // no second report.
    const bool was = state_ != State::Disconnected;
    connection_.Close();
    state_ = State::Disconnected;
    if (was) {
        listener_.OnChatStateChange(static_cast<int>(state_));
        listener_.OnChatDisconnected();
    }
}

void ChatClient::Lost() {
    Disconnect();
}

void ChatClient::Service() {
    if (state_ == State::Disconnected) return;
    for (auto& r : connection_.Poll()) {
        switch (r.event) {
        case RelayConnection::Event::Connected: {
            relay::Writer hello = Start(ToRelay::Hello);
            hello.U16(relay::kProtocolVersion);
            hello.Str(kChatVersion);
            hello.Str(userId_);
            connection_.Send(hello.bytes(), true);
            relay::Writer login = Start(ToRelay::ChatLogin);
            login.Str(userId_);
            login.Str(secret_);
            connection_.Send(login.bytes(), true);
            // Receive accepts ChatLoggedIn in this state only.
            state_ = State::LoggingIn;
            listener_.OnChatStateChange(static_cast<int>(state_));
            break;
        }
        case RelayConnection::Event::Packet:
            Receive(r.bytes);
            break;
        case RelayConnection::Event::Lost:
            Lost();
            return;
        }
        // A refused log-in or a listener may have ended the session inside Receive; the rest of
        // this batch is then dropped.
        if (state_ == State::Disconnected) return;
    }
    // Read after the batch, so packets that waited through a long pause of the caller renew
    // lastHeard_ before the silence is judged.
    const double now = Now();
    if (state_ != State::Connecting && now - lastHeard_ > kSilenceSeconds) return Lost();
    if (state_ != State::Connecting && now - lastPing_ >= kPingSeconds) {
        lastPing_ = now;
        relay::Writer ping = Start(ToRelay::Ping);
        ping.F64(now);
        connection_.Send(ping.bytes(), true);
    }
    connection_.Flush();
}

void ChatClient::Receive(std::span<const std::uint8_t> packet) {
    lastHeard_ = Now();
    relay::Reader in(packet);
    const auto kind = static_cast<FromRelay>(in.U8());
    switch (kind) {
    case FromRelay::ChatLoggedIn:
        if (state_ != State::LoggingIn) return;
        state_ = State::Connected;
        listener_.OnChatStateChange(static_cast<int>(state_));
        listener_.OnChatConnected();
        return;
    case FromRelay::Refused:
        // The byte names the request that was refused; only a refused log-in ends the session.
        if (in.U8() != static_cast<std::uint8_t>(ToRelay::ChatLogin)) return;
        [[fallthrough]];
    case FromRelay::ChatRefused:
        listener_.DebugReturn("chat log-in refused for " + userId_);
        Disconnect();
        return;
    case FromRelay::ChatMessage: {
        std::string sender = in.Str(relay::kMaxPlayerName);
        std::string text = in.Str(relay::kMaxChatText);
        if (in.ok() && in.atEnd()) listener_.OnPrivateMessage(sender, text);
        return;
    }
    case FromRelay::ChatStatus: {
        const std::uint8_t n = in.U8();
        std::vector<std::pair<std::string, std::uint8_t>> statuses;
        for (std::uint8_t i = 0; i < n && in.ok(); ++i) {
            std::string user = in.Str(relay::kMaxPlayerName);
            statuses.emplace_back(std::move(user), in.U8());
        }
        // Nothing is reported until the whole packet has read well with no bytes left over, so a
        // cut list never gives a partial update.
        if (!in.ok() || !in.atEnd()) return;
        for (const auto& [user, status] : statuses)
            listener_.OnStatusUpdate(user, status);
        return;
    }
    default:
        return;
    }
}

bool ChatClient::Send(const relay::Writer& w) {
    if (!CanChat()) return false;
    connection_.Send(w.bytes(), true);
    return true;
}

bool ChatClient::SetOnlineStatus(int state) {
    relay::Writer w = Start(ToRelay::ChatState);
    w.U8(static_cast<std::uint8_t>(state));
    // The range is tested on the int, not on the byte written above: 256 would narrow to 0, but it
    // is refused here and not sent.
    return state >= relay::kChatHidden && state <= relay::kChatInRoom && Send(w);
}

namespace {
relay::Writer IdList(ToRelay kind, std::span<const std::string> ids) {
    relay::Writer w = Start(kind);
    const std::size_t n = std::min(ids.size(), relay::kMaxFriends);
    w.U8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        w.Str(relay::CutUtf8(ids[i], relay::kMaxPlayerName));
    return w;
}
} // namespace

bool ChatClient::AddFriends(std::span<const std::string> ids) {
    return Send(IdList(ToRelay::ChatAddFriends, ids));
}

bool ChatClient::SendPrivateMessage(const std::string& target, const std::string& message) {
    // Too long a text or target is refused whole, not shortened; the lengths count bytes, not
    // characters.
    if (message.size() > relay::kMaxChatText || target.size() > relay::kMaxPlayerName) return false;
    relay::Writer w = Start(ToRelay::ChatPrivate);
    w.Str(target);
    w.Str(message);
    return Send(w);
}

} // namespace engine
