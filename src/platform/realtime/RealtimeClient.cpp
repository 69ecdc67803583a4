/*
 * Runs the client side of the relay protocol as a state machine that moves only when Service polls
 * the connection or the caller makes a request. Requests write one packet each, and join, create
 * and leave also set a waiting state; the relay's answer, decoded in Receive, settles that state
 * and then calls the listener. Room traffic passes through HandleRoomTraffic, which delivers it at
 * once or holds it while the queue is paused. Pongs keep an offset that turns the local clock into
 * server time. Listener callbacks run inside these calls and may call back into the client, so
 * state is updated before each callback.
 */
#include "platform/realtime/RealtimeClient.hpp"

#include "relay/Protocol.hpp"

#include <chrono>

namespace engine {

using relay::FromRelay;
using relay::ToRelay;

namespace {

// Each outgoing packet opens with its kind in one byte, and incoming packets are read the same way
// in Receive.
relay::Writer Start(ToRelay kind) {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

// A steady clock does not jump when the system time is set. Its zero point is arbitrary, which
// does no harm because only differences and offset_ are built on it.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Pings quickly until the clock has a few samples, then once a second; the best sample of
// the last half minute sets the offset.
constexpr int kQuickPings = 6;
constexpr double kQuickPingSeconds = 0.2;
constexpr double kPingSeconds = 1.0;
constexpr double kSampleLifetime = 30.0;
// The relay answers every ping: this long without a packet means the connection is gone.
constexpr double kSilenceSeconds = 3.0;

} // namespace

// The listener is kept by reference, so it must outlive the client. An empty clock function
// selects the steady clock.
RealtimeClient::RealtimeClient(RealtimeListener& listener, std::function<double()> clock)
    : listener_(listener), clock_(clock ? std::move(clock) : SteadySeconds) {}

bool RealtimeClient::Connect(const std::string& host, std::uint16_t port, std::string appVersion,
                             std::string nickName) {
    // Ends any earlier session first, so OnDisconnected may fire from inside Connect. If Open then
    // fails, the state stays Disconnected.
    Disconnect();
    appVersion_ = relay::CutUtf8(appVersion, relay::kMaxVersion);
    nickName_ = relay::CutUtf8(nickName, relay::kMaxPlayerName);
    if (!connection_.Open(host, port)) return false;
    state_ = State::Connecting;
    lastHeard_ = clock_();
    return true;
}

// Clears all that belongs to one session. The names, the pause flag and the friend query survive,
// so a search still unanswered can be sent again after the next welcome. The listener is told
// last, and only if there was a session, so a repeated call reports nothing.
void RealtimeClient::Disconnect() {
    const bool was = state_ != State::Disconnected;
    connection_.Close();
    state_ = State::Disconnected;
    welcomed_ = false;
    inLobby_ = false;
    room_ = {};
    actor_ = 0;
    listedRooms_ = 0;
    held_.clear();
    bestRtt_.reset();
    pingsSent_ = 0;
    if (was) listener_.OnDisconnected();
}

// Joining, InRoom and Leaving count as ready too; calls that need the client to be idle check for
// State::Connected as well.
bool RealtimeClient::isConnectedAndReady() const {
    return welcomed_ && state_ != State::Disconnected && state_ != State::Connecting;
}

void RealtimeClient::SetNickName(std::string name) {
    nickName_ = relay::CutUtf8(name, relay::kMaxPlayerName);
    // Without a welcome the name is only stored; there is no session yet to rename.
    if (!welcomed_) return;
    relay::Writer w = Start(ToRelay::SetName);
    w.Str(nickName_);
    Send(w);
    if (inRoom())
        for (auto& p : room_.players)
            if (p.actor == actor_) p.nickName = nickName_;
}

void RealtimeClient::Service() {
    for (auto& r : connection_.Poll()) {
        switch (r.event) {
        case RelayConnection::Event::Connected: {
            relay::Writer w = Start(ToRelay::Hello);
            w.U16(relay::kProtocolVersion);
            w.Str(appVersion_);
            w.Str(nickName_);
            Send(w);
            break;
        }
        case RelayConnection::Event::Packet:
            Receive(r.bytes);
            break;
        case RelayConnection::Event::Lost:
            Lost();
            return;
        }
        // A callback run by Receive may have disconnected. The events left in this batch belong to
        // the old session and must not be handled.
        if (state_ == State::Disconnected) return;
    }
    // The conditions are tested again for each message, since a callback may pause the queue or
    // end the session. The message is moved out and popped before delivery, so a callback that
    // clears held_ does not destroy the one being read.
    while (queueRunning_ && !held_.empty() && inRoom()) {
        RoomMessage m = std::move(held_.front());
        held_.pop_front();
        Deliver(m);
    }
    // Checked after the poll, so packets that waited through a long frame refresh lastHeard_
    // first. With the last packet at 10.0, the client is still connected at 13.0 and lost at 13.1.
    if (welcomed_ && clock_() - lastHeard_ > kSilenceSeconds) return Lost();
    if (welcomed_) Ping();
    connection_.Flush();
}

// Sends at most one ping per call. The packet carries the local send time, which comes back in the
// pong, so no list of pending pings is needed.
void RealtimeClient::Ping() {
    const double now = clock_();
    const double every = pingsSent_ < kQuickPings ? kQuickPingSeconds : kPingSeconds;
    if (now - lastPing_ < every) return;
    lastPing_ = now;
    ++pingsSent_;
    relay::Writer w = Start(ToRelay::Ping);
    w.F64(now);
    Send(w);
}

void RealtimeClient::Lost() {
    connection_.Close();
    state_ = State::Connecting; // so Disconnect reports it
    Disconnect();
}

void RealtimeClient::Receive(std::span<const std::uint8_t> packet) {
    // Any packet proves the relay is alive, even one that is dropped below as malformed.
    lastHeard_ = clock_();
    relay::Reader in(packet);
    const auto kind = static_cast<FromRelay>(in.U8());
    switch (kind) {
    case FromRelay::Welcome: {
        const double server = in.F64();
        // A second welcome in the same session is ignored, so OnConnectedToMaster fires once per
        // connection.
        if (!in.ok() || welcomed_) return;
        welcomed_ = true;
        // Until the first ping is answered, the welcome's stamp is the best reading (late by
        // the one-way trip).
        if (!bestRtt_) offset_ = server - clock_();
        state_ = State::Connected;
        if (!friendQuery_.empty() && !found_) SendFriendSearch();
        listener_.OnConnectedToMaster();
        return;
    }
    case FromRelay::Pong: {
        const double sent = in.F64();
        const double server = in.F64();
        const double now = clock_();
        // A send time in the future would give a negative round trip, which would then beat every
        // real sample.
        if (!in.ok() || sent > now) return;
        const double rtt = now - sent;
        // A shorter round trip leaves less room for error in the halfway guess, so slower samples
        // are ignored until the best one expires. Example: sent 10.0, server 105.0, now 10.2 gives
        // a trip of 0.2 and an offset of 105.0 + 0.1 - 10.2 = 94.9, so server time reads 105.1.
        if (!bestRtt_ || rtt <= *bestRtt_ || now - bestRttAt_ > kSampleLifetime) {
            bestRtt_ = rtt;
            bestRttAt_ = now;
            offset_ = server + rtt / 2.0 - now;
        }
        return;
    }
    case FromRelay::LobbyJoined:
        inLobby_ = true;
        listener_.OnJoinedLobby();
        return;
    case FromRelay::RoomList: {
        const auto count = in.U32();
        if (!in.ok()) return;
        // Capped before the cast, because a 32-bit unsigned count may not fit in an int.
        listedRooms_ = static_cast<int>(count > 1000000 ? 1000000 : count);
        listener_.OnRoomListUpdate(listedRooms_);
        return;
    }
    case FromRelay::Joined: {
        // Built in a local, so a truncated packet leaves the current room and state untouched.
        RealtimeRoom room;
        room.name = in.Str(relay::kMaxRoomName);
        const std::uint32_t actor = in.U32();
        room.masterActor = in.U32();
        room.open = in.U8() != 0;
        room.visible = in.U8() != 0;
        room.maxPlayers = in.U8();
        const std::size_t n = in.U8();
        for (std::size_t i = 0; i < n && in.ok(); ++i) {
            RealtimePlayer p;
            p.actor = in.U32();
            p.nickName = in.Str(relay::kMaxPlayerName);
            room.players.push_back(std::move(p));
        }
        if (!in.ok()) return;
        room_ = std::move(room);
        actor_ = actor;
        inLobby_ = false;
        state_ = State::InRoom;
        listener_.OnJoinedRoom();
        return;
    }
    case FromRelay::CreateFailed:
    case FromRelay::JoinFailed: {
        const int why = in.U8();
        // Back to Connected before the callback, so the listener can try another room from inside
        // it.
        if (state_ == State::Joining) state_ = State::Connected;
        if (kind == FromRelay::CreateFailed)
            listener_.OnCreateRoomFailed(why);
        else
            listener_.OnJoinRoomFailed(why);
        return;
    }
    case FromRelay::RandomFailed:
        if (state_ == State::Joining) state_ = State::Connected;
        listener_.OnJoinRandomFailed();
        return;
    case FromRelay::Left:
        room_ = {};
        actor_ = 0;
        // Held messages refer to objects of the room just left and must not run in the next one.
        held_.clear();
        state_ = State::Connected;
        listener_.OnLeftRoom();
        return;
    case FromRelay::PlayerJoined: {
        RealtimePlayer p;
        p.actor = in.U32();
        p.nickName = in.Str(relay::kMaxPlayerName);
        if (!in.ok() || !inRoom()) return;
        room_.players.push_back(p);
        listener_.OnPlayerEnteredRoom(p);
        return;
    }
    case FromRelay::PlayerLeft: {
        const std::uint32_t actor = in.U32();
        if (!in.ok() || !inRoom()) return;
        for (auto it = room_.players.begin(); it != room_.players.end(); ++it) {
            if (it->actor != actor) continue;
            // Copied because erase destroys the entry the listener is about to be given.
            const RealtimePlayer gone = *it;
            room_.players.erase(it);
            listener_.OnPlayerLeftRoom(gone);
            return;
        }
        return;
    }
    case FromRelay::MasterChanged: {
        const std::uint32_t actor = in.U32();
        if (!in.ok() || !inRoom()) return;
        room_.masterActor = actor;
        listener_.OnMasterClientSwitched(actor);
        return;
    }
    case FromRelay::RoomState: {
        const bool open = in.U8() != 0;
        const bool visible = in.U8() != 0;
        if (!in.ok() || !inRoom()) return;
        room_.open = open;
        room_.visible = visible;
        return;
    }
    case FromRelay::PlayerName: {
        const std::uint32_t actor = in.U32();
        std::string name = in.Str(relay::kMaxPlayerName);
        if (!in.ok() || !inRoom()) return;
        for (auto& p : room_.players)
            if (p.actor == actor) p.nickName = std::move(name);
        return;
    }
    case FromRelay::Instantiate:
    case FromRelay::Destroy:
    case FromRelay::Rpc:
    case FromRelay::Stream:
        HandleRoomTraffic(kind, in);
        return;
    case FromRelay::FriendsFound:
        TakeFriendsFound(in);
        return;
    case FromRelay::ChatLoggedIn: // the chat's, on a connection of its own (ChatClient)
    case FromRelay::ChatRefused:
    case FromRelay::ChatStatus:
    case FromRelay::ChatMessage:
    case FromRelay::Refused:
        return;
    }
}

// Fills a RoomMessage with the fields its kind carries and leaves the others at their defaults.
// Traffic is still accepted while leaving, until the relay confirms with Left.
void RealtimeClient::HandleRoomTraffic(FromRelay kind, relay::Reader& in) {
    if (!inRoom()) return;
    RoomMessage m;
    m.actor = in.U32();
    m.view = in.U32();
    switch (kind) {
    case FromRelay::Instantiate:
        m.kind = RoomMessage::Kind::Instantiate;
        m.name = in.Str(relay::kMaxIdentifier);
        m.position = {in.F32(), in.F32(), in.F32()};
        m.rotation = {in.F32(), in.F32(), in.F32(), in.F32()};
        // RoomMessage has no field for this byte, but it must be consumed: a packet with unread
        // bytes fails the atEnd check below.
        in.U8();
        break;
    case FromRelay::Destroy:
        m.kind = RoomMessage::Kind::Destroy;
        break;
    case FromRelay::Rpc:
        m.kind = RoomMessage::Kind::Rpc;
        m.name = in.Str(relay::kMaxIdentifier);
        in.U8();
        m.values = in.Vals(relay::kMaxValues, relay::kMaxStringValue, relay::kMaxArray);
        break;
    default:
        m.kind = RoomMessage::Kind::Stream;
        m.values = in.Vals(relay::kMaxValues, relay::kMaxStringValue, relay::kMaxArray);
        break;
    }
    if (!in.ok() || !in.atEnd()) return;
    // Direct delivery needs an empty backlog as well as a running queue. If a call is still held
    // when the queue resumes, a newer one goes behind it and keeps arrival order; a stream update
    // arriving then is dropped.
    if (queueRunning_ && held_.empty()) return Deliver(m);
    if (m.kind != RoomMessage::Kind::Stream) held_.push_back(std::move(m));
}

void RealtimeClient::Deliver(const RoomMessage& message) {
    listener_.OnRoomMessage(message);
}

// Resuming delivers nothing by itself; the backlog runs in the next Service.
void RealtimeClient::SetMessageQueueRunning(bool running) {
    queueRunning_ = running;
}

bool RealtimeClient::JoinLobby() {
    if (!isConnectedAndReady() || inRoom()) return false;
    Send(Start(ToRelay::JoinLobby));
    return true;
}

bool RealtimeClient::JoinRandomRoom() {
    // Requiring Connected refuses a second request while one is pending. True means only that the
    // request was queued; the outcome comes through the listener.
    if (!isConnectedAndReady() || state_ != State::Connected) return false;
    state_ = State::Joining;
    Send(Start(ToRelay::JoinRandom));
    return true;
}

bool RealtimeClient::CreateRoom(const std::string& name, bool visible, std::uint8_t maxPlayers) {
    if (!isConnectedAndReady() || state_ != State::Connected) return false;
    state_ = State::Joining;
    relay::Writer w = Start(ToRelay::CreateRoom);
    w.Str(relay::CutUtf8(name, relay::kMaxRoomName));
    w.U8(visible);
    w.U8(1);
    w.U8(maxPlayers);
    Send(w);
    return true;
}

bool RealtimeClient::JoinRoom(const std::string& name) {
    if (!isConnectedAndReady() || state_ != State::Connected) return false;
    state_ = State::Joining;
    relay::Writer w = Start(ToRelay::JoinRoom);
    w.Str(relay::CutUtf8(name, relay::kMaxRoomName));
    Send(w);
    return true;
}

bool RealtimeClient::LeaveRoom() {
    if (state_ != State::InRoom) return false;
    // Leaving still counts as being in the room, so room() stays valid until Left arrives, but the
    // Send calls for room traffic are refused from here on.
    state_ = State::Leaving;
    Send(Start(ToRelay::LeaveRoom));
    return true;
}

void RealtimeClient::SetRoomFlags(bool open, bool visible) {
    if (!inRoom()) return;
    // Applied locally at once, without waiting for the relay; a later RoomState packet overwrites
    // both flags.
    room_.open = open;
    room_.visible = visible;
    relay::Writer w = Start(ToRelay::SetRoom);
    w.U8(open);
    w.U8(visible);
    Send(w);
}

bool RealtimeClient::SendInstantiate(std::uint32_t view, const std::string& templateName,
                                     relay::Vec3f pos, relay::Quatf rot, std::uint8_t group) {
    if (state_ != State::InRoom) return false;
    relay::Writer w = Start(ToRelay::Instantiate);
    w.U32(view);
    w.Str(templateName);
    w.F32(pos.x);
    w.F32(pos.y);
    w.F32(pos.z);
    w.F32(rot.x);
    w.F32(rot.y);
    w.F32(rot.z);
    w.F32(rot.w);
    w.U8(group);
    Send(w);
    return true;
}

bool RealtimeClient::SendDestroy(std::uint32_t view) {
    if (state_ != State::InRoom) return false;
    relay::Writer w = Start(ToRelay::Destroy);
    w.U32(view);
    Send(w);
    return true;
}

bool RealtimeClient::SendRpc(std::uint32_t view, const std::string& method, bool buffered,
                             std::span<const NetValue> values) {
    if (state_ != State::InRoom) return false;
    relay::Writer w = Start(ToRelay::Rpc);
    w.U32(view);
    w.Str(method);
    w.U8(buffered ? relay::kRpcBuffered : 0);
    w.Vals(values);
    Send(w);
    return true;
}

bool RealtimeClient::SendStream(std::uint32_t view, std::span<const NetValue> values) {
    if (state_ != State::InRoom) return false;
    relay::Writer w = Start(ToRelay::Stream);
    w.U32(view);
    w.Vals(values);
    // Sent unreliably: a lost update is replaced by the next one, so resending it would only
    // deliver old state.
    Send(w, false);
    return true;
}

bool RealtimeClient::RemoveBufferedRpcs(std::uint32_t view) {
    if (state_ != State::InRoom) return false;
    relay::Writer w = Start(ToRelay::RemoveRpcs);
    w.U32(view);
    Send(w);
    return true;
}

// Forgets the previous answer at once. An empty list is answered here with an empty result;
// without a welcome, the query waits and the Welcome case sends it.
void RealtimeClient::FindFriends(std::span<const std::string> ids) {
    friendQuery_.clear();
    for (std::size_t i = 0; i < ids.size() && i < relay::kMaxFriends; ++i)
        friendQuery_.push_back(relay::CutUtf8(ids[i], relay::kMaxPlayerName));
    found_.reset();
    if (friendQuery_.empty())
        found_.emplace();
    else if (welcomed_)
        SendFriendSearch();
}

void RealtimeClient::SendFriendSearch() {
    relay::Writer w = Start(ToRelay::FindFriends);
    w.U8(static_cast<std::uint8_t>(friendQuery_.size()));
    for (const std::string& id : friendQuery_)
        w.Str(id);
    Send(w);
}

void RealtimeClient::TakeFriendsFound(relay::Reader& in) {
    const std::size_t n = in.U8();
    std::vector<FoundFriend> found;
    for (std::size_t i = 0; i < n && in.ok(); ++i) {
        FoundFriend entry;
        entry.name = in.Str(relay::kMaxPlayerName);
        entry.isOnline = in.U8() != 0;
        found.push_back(std::move(entry));
    }
    // The answer must list the same names in the same order as the query. If the query is now A,
    // B, an answer for A alone or for B, A is dropped and found_ stays as it was.
    if (!in.ok() || !in.atEnd() || found.size() != friendQuery_.size()) return;
    // An answer to an earlier search, still on its way, is not this one's.
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i].name != friendQuery_[i]) return;
    found_ = std::move(found);
}

void RealtimeClient::Send(const relay::Writer& w, bool reliable) {
    connection_.Send(w.bytes(), reliable);
}

} // namespace engine
