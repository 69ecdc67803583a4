/*
 * Turns each client packet into changes to sessions and rooms and into packets for other clients,
 * all sent through one callback. Receive checks and counts a packet, Handle decodes it and acts,
 * and a returned Failure goes to Refuse. Enter ties a session to a room and LeaveRoom unties it;
 * the member list, actor number, backlog and byte totals are kept in step there. A joiner's cache
 * replay waits in its backlog, which Pace drains on Tick while newer reliable packets queue behind
 * it.
 */
#include "relay/RelayCore.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace relay {

namespace {

std::vector<std::uint8_t> Packet(FromRelay kind) {
    return {static_cast<std::uint8_t>(kind)};
}

Writer Start(FromRelay kind) {
    Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

} // namespace

RelayCore::RelayCore(SendFn send, CoreLimits limits, std::shared_ptr<ChatIdentity> identity)
    : send_(std::move(send)), limits_(limits),
      chat_([this](ClientId to, const std::vector<std::uint8_t>& packet) { SendTo(to, packet); },
            limits.chat, std::move(identity)) {}

// lastHeard starts at now, since the default 0.0 could make the next sweep drop a session that has
// had no time to speak.
bool RelayCore::Connect(ClientId client, double now) {
    if (sessions_.size() >= limits_.maxSessions || sessions_.contains(client)) return false;
    Session& s = sessions_[client];
    s.id = client;
    s.lastHeard = now;
    return true;
}

void RelayCore::Disconnect(ClientId client, double /*now*/) {
    auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    Session& s = it->second;
    // The room must be left while the session exists: Enter and Relay look up members with
    // sessions_.at, which throws for one without a session. Passing false suppresses the Left
    // reply.
    if (s.room) LeaveRoom(s, false);
    if (s.inLobby) MarkListDirty(s.appVersion);
    chat_.Disconnect(client);
    sessions_.erase(it);
}

void RelayCore::Drop(ClientId client, double now) {
    Disconnect(client, now);
    dropped_.push_back(client);
}

void RelayCore::Tick(double now) {
    Pace();
    if (now >= nextSweep_) {
        nextSweep_ = now + limits_.sweepSeconds;
        // Ids are collected first because Drop erases from sessions_ and would invalidate this
        // loop's iterator. With the default limits, a session last heard at 100.0 goes at the
        // first sweep after 110.0.
        std::vector<ClientId> silent;
        for (const auto& [id, s] : sessions_)
            if (now - s.lastHeard > limits_.keepAliveSeconds ||
                s.backlogBytes > limits_.maxBacklogBytes)
                silent.push_back(id);
        for (ClientId id : silent)
            Drop(id, now);
    }
    // Comes after the sweep so that rooms changed by a drop are announced in the same Tick.
    // Several changes to one version merge into one list.
    for (auto& [version, dirty] : listDirty_) {
        if (!dirty) continue;
        dirty = false;
        for (const auto& [id, s] : sessions_)
            if (s.inLobby && s.appVersion == version) SendRoomList(s);
    }
}

std::vector<ClientId> RelayCore::TakeDropped() {
    return std::exchange(dropped_, {});
}

const Room* RelayCore::FindRoom(std::string_view name) const {
    auto it = rooms_.find(name);
    return it == rooms_.end() ? nullptr : it->second.get();
}

void RelayCore::Receive(ClientId client, std::span<const std::uint8_t> packet, double now) {
    auto it = sessions_.find(client);
    if (it == sessions_.end()) return;
    Session& s = it->second;
    ++counters_.received;
    s.lastHeard = now;
    const std::uint8_t rawKind = packet.empty() ? 0 : packet[0];
    std::optional<Failure> why;
    if (packet.empty() || packet.size() > kMaxPacket) {
        why = Failure::Malformed;
    } else {
        Reader in(packet);
        const auto kind = static_cast<ToRelay>(in.U8());
        // Until a Hello succeeds, every other kind is turned away here, so the other cases in
        // Handle can rely on appVersion having been received.
        why = !s.greeted && kind != ToRelay::Hello ? Failure::NotReady
                                                   : Handle(s, kind, in, packet, now);
    }
    if (!why) return;
    ++(*why == Failure::Malformed ? counters_.malformed : counters_.refused);
    Refuse(s, rawKind, *why, now);
}

// A window opens with the first refusal that comes a second or more after the previous window
// began. With the default limit of 20, the 21st refusal inside a window gets no answer, though
// Receive has counted it.
void RelayCore::Refuse(Session& s, std::uint8_t kind, Failure why, double now) {
    if (now - s.refusalWindow >= 1.0) {
        s.refusalWindow = now;
        s.refusalsInWindow = 0;
    }
    if (++s.refusalsInWindow > limits_.refusalsPerSecond) return;
    Writer w = Start(FromRelay::Refused);
    w.U8(kind);
    w.U8(static_cast<std::uint8_t>(why));
    SendTo(s.id, w.bytes());
}

std::optional<Failure> RelayCore::Handle(Session& s, ToRelay kind, Reader& in,
                                         std::span<const std::uint8_t> packet, double now) {
    constexpr auto kMalformed = Failure::Malformed;
    switch (kind) {
    case ToRelay::Hello: {
        const std::uint16_t protocol = in.U16();
        std::string version = in.Str(kMaxVersion);
        std::string name = in.Str(kMaxPlayerName);
        if (!in.ok() || !in.atEnd()) return kMalformed;
        if (s.greeted) return Failure::NotReady;
        if (protocol != kProtocolVersion) return Failure::OtherVersion;
        s.greeted = true;
        s.appVersion = std::move(version);
        s.name = std::move(name);
        Writer w = Start(FromRelay::Welcome);
        w.F64(now);
        SendTo(s.id, w.bytes());
        return std::nullopt;
    }
    case ToRelay::SetName: {
        std::string name = in.Str(kMaxPlayerName);
        if (!in.ok() || !in.atEnd()) return kMalformed;
        s.name = std::move(name);
        if (s.room) {
            Writer w = Start(FromRelay::PlayerName);
            w.U32(s.actor);
            w.Str(s.name);
            SendToOthers(*s.room, s.id, w.bytes());
        }
        return std::nullopt;
    }
    case ToRelay::Ping: {
        const double clientTime = in.F64();
        if (!in.ok() || !in.atEnd()) return kMalformed;
        Writer w = Start(FromRelay::Pong);
        w.F64(clientTime);
        w.F64(now);
        SendTo(s.id, w.bytes());
        return std::nullopt;
    }
    case ToRelay::JoinLobby:
        if (!in.atEnd()) return kMalformed;
        // Lobby and room exclude each other: a request from inside a room is ignored without a
        // reply, and Enter clears inLobby.
        if (!s.room) {
            s.inLobby = true;
            Send(s.id, FromRelay::LobbyJoined);
            SendRoomList(s);
        }
        return std::nullopt;
    case ToRelay::LeaveLobby:
        if (!in.atEnd()) return kMalformed;
        s.inLobby = false;
        return std::nullopt;
    case ToRelay::CreateRoom: {
        std::string name = in.Str(kMaxRoomName);
        // Visible comes before open here, while SetRoom packets carry open first.
        const bool visible = in.U8() != 0;
        const bool open = in.U8() != 0;
        const std::uint8_t max = in.U8();
        if (!in.ok() || !in.atEnd()) return kMalformed;
        CreateRoom(s, std::move(name), visible, open, max);
        return std::nullopt;
    }
    case ToRelay::JoinRoom: {
        std::string name = in.Str(kMaxRoomName);
        if (!in.ok() || !in.atEnd()) return kMalformed;
        JoinRoom(s, name);
        return std::nullopt;
    }
    case ToRelay::JoinRandom:
        if (!in.atEnd()) return kMalformed;
        JoinRandom(s);
        return std::nullopt;
    case ToRelay::LeaveRoom:
        if (!in.atEnd()) return kMalformed;
        if (s.room) LeaveRoom(s, true);
        return std::nullopt;
    case ToRelay::SetRoom: {
        const bool open = in.U8() != 0;
        const bool visible = in.U8() != 0;
        if (!in.ok() || !in.atEnd()) return kMalformed;
        return SetRoom(s, open, visible);
    }
    case ToRelay::Instantiate: {
        const std::uint32_t view = in.U32();
        in.SkipStr(kMaxIdentifier);
        bool finite = true;
        for (int i = 0; i < 7; ++i)
            finite = std::isfinite(in.F32()) && finite;
        in.U8();
        if (!in.ok() || !in.atEnd() || !finite) return kMalformed;
        if (!s.room) return Failure::NotInRoom;
        // View ids are split into blocks of kViewsPerActor. If a block held 1000 ids, actor 3
        // would own 3000 to 3999. Actor numbers start at 1, so block 0 has no owner and nobody can
        // instantiate in it.
        if (view / kViewsPerActor != s.actor) return Failure::NotOwner;
        return Relay(s, FromRelay::Instantiate, packet.subspan(1), view, true, Delivery::Reliable);
    }
    case ToRelay::Destroy: {
        const std::uint32_t view = in.U32();
        if (!in.ok() || !in.atEnd()) return kMalformed;
        if (!s.room) return Failure::NotInRoom;
        if (view / kViewsPerActor != s.actor) return Failure::NotOwner;
        // Removes what anyone cached for the view, so later joiners are not sent the object and
        // the Destroy need not be cached. A joiner still replaying may hold the old packets in its
        // backlog; the Destroy queues behind them.
        cacheBytes_ -= s.room->ForgetView(view);
        return Relay(s, FromRelay::Destroy, packet.subspan(1), view, false, Delivery::Reliable);
    }
    case ToRelay::Rpc: {
        const std::uint32_t view = in.U32();
        in.SkipStr(kMaxIdentifier);
        const std::uint8_t flags = in.U8();
        in.SkipVals(kMaxValues, kMaxStringValue, kMaxArray);
        if (!in.ok() || !in.atEnd()) return kMalformed;
        if (const auto why = MayUseView(s, view)) return why;
        const bool buffered = (flags & kRpcBuffered) != 0;
        // A buffered call on a scene view sets the room's course for every joiner.
        if (buffered && view < kViewsPerActor && s.actor != s.room->masterActor)
            return Failure::NotMaster;
        return Relay(s, FromRelay::Rpc, packet.subspan(1), view, buffered, Delivery::Reliable);
    }
    case ToRelay::Stream: {
        const std::uint32_t view = in.U32();
        in.SkipVals(kMaxValues, kMaxStringValue, kMaxArray);
        if (!in.ok() || !in.atEnd()) return kMalformed;
        if (const auto why = MayUseView(s, view)) return why;
        RelayStream(s, packet.subspan(1));
        return std::nullopt;
    }
    case ToRelay::RemoveRpcs: {
        const std::uint32_t view = in.U32();
        if (!in.ok() || !in.atEnd()) return kMalformed;
        if (const auto why = MayUseView(s, view)) return why;
        // Only the sender's own cached calls go; on a scene view those of other actors stay.
        cacheBytes_ -= s.room->ForgetCalls(s.actor, view);
        return std::nullopt;
    }
    case ToRelay::ChatLogin:
    case ToRelay::ChatState:
    case ToRelay::ChatAddFriends:
    case ToRelay::ChatPrivate:
    case ToRelay::FindFriends:
        return chat_.Handle(s.id, kind, in);
    }
    return kMalformed;
}

// RoomState goes to the sender too, so the master sees its request take effect; a request that
// changes nothing gets no reply.
std::optional<Failure> RelayCore::SetRoom(Session& s, bool open, bool visible) {
    if (!s.room) return Failure::NotInRoom;
    Room& room = *s.room;
    if (s.actor != room.masterActor) return Failure::NotMaster;
    if (room.open == open && room.visible == visible) return std::nullopt;
    room.open = open;
    room.visible = visible;
    MarkListDirty(room.appVersion);
    Writer w = Start(FromRelay::RoomState);
    w.U8(open);
    w.U8(visible);
    for (const Member& m : room.members)
        SendTo(m.client, w.bytes());
    return std::nullopt;
}

std::optional<Failure> RelayCore::MayUseView(const Session& s, std::uint32_t view) const {
    if (!s.room) return Failure::NotInRoom;
    if (view >= kViewsPerActor && view / kViewsPerActor != s.actor) return Failure::NotOwner;
    return std::nullopt;
}

std::optional<Failure> RelayCore::Relay(Session& s, FromRelay kind,
                                        std::span<const std::uint8_t> body, std::uint32_t view,
                                        bool cache, Delivery delivery) {
    Room& room = *s.room;
    Writer w = Start(kind);
    w.U32(s.actor);
    w.Raw(body);
    const auto packet = std::make_shared<const std::vector<std::uint8_t>>(w.Take());
    for (const Member& m : room.members)
        if (m.client != s.id) SendShared(sessions_.at(m.client), packet, delivery);
    if (!cache) return std::nullopt;
    const std::size_t size = packet->size();
    // Live delivery has already happened, so CacheFull means only that later joiners miss the
    // message. For a room at 262,100 bytes under the default cap of 262,144, a 44-byte packet
    // still fits and a 45-byte one does not.
    if (room.cache.size() >= limits_.maxCachePerRoom ||
        room.cacheBytes + size > limits_.maxCacheBytesPerRoom ||
        cacheBytes_ + size > limits_.maxCacheBytes)
        return Failure::CacheFull;
    room.Cache(CachedEntry{s.actor, view, packet});
    cacheBytes_ += size;
    return std::nullopt;
}

// The next stream packet overwrites this buffer, so a send function that needs the bytes after it
// returns must copy them.
void RelayCore::RelayStream(const Session& s, std::span<const std::uint8_t> body) {
    streamBuffer_.Clear();
    streamBuffer_.U8(static_cast<std::uint8_t>(FromRelay::Stream));
    streamBuffer_.U32(s.actor);
    streamBuffer_.Raw(body);
    SendToOthers(*s.room, s.id, streamBuffer_.bytes(), Delivery::Unreliable);
}

void RelayCore::CreateRoom(Session& s, std::string name, bool visible, bool open,
                           std::uint8_t max) {
    auto fail = [&](Failure why) {
        Writer w = Start(FromRelay::CreateFailed);
        w.U8(static_cast<std::uint8_t>(why));
        SendTo(s.id, w.bytes());
    };
    if (s.room) return fail(Failure::AlreadyInRoom);
    if (rooms_.size() >= limits_.maxRooms) return fail(Failure::TooManyRooms);
    if (name.empty()) name = NewRoomName();
    if (rooms_.contains(name)) return fail(Failure::NameTaken);
    auto room = std::make_unique<Room>();
    room->name = name;
    room->appVersion = s.appVersion;
    room->maxPlayers =
        std::clamp<std::uint8_t>(max == 0 ? kMaxPlayersPerRoom : max, 1, kMaxPlayersPerRoom);
    room->visible = visible;
    room->open = open;
    // Taken before the move below empties the pointer. The Room itself does not move, which lets
    // sessions hold raw pointers to it.
    Room& r = *room;
    rooms_.emplace(std::move(name), std::move(room));
    Enter(s, r);
}

// The order of checks decides the answer: a room both full and closed is reported as Full.
// Visibility is not tested, so a hidden room can be joined by name.
void RelayCore::JoinRoom(Session& s, std::string_view name) {
    auto fail = [&](Failure why) {
        Writer w = Start(FromRelay::JoinFailed);
        w.U8(static_cast<std::uint8_t>(why));
        SendTo(s.id, w.bytes());
    };
    if (s.room) return fail(Failure::AlreadyInRoom);
    auto it = rooms_.find(name);
    if (it == rooms_.end()) return fail(Failure::Missing);
    Room& room = *it->second;
    if (room.appVersion != s.appVersion) return fail(Failure::OtherVersion);
    if (room.full()) return fail(Failure::Full);
    if (!room.open) return fail(Failure::Closed);
    Enter(s, room);
}

// Picks the first listed room in name order, with no random choice. A session already in a room
// gets RandomFailed too.
void RelayCore::JoinRandom(Session& s) {
    if (!s.room)
        for (auto& [name, room] : rooms_)
            if (room->listed() && room->appVersion == s.appVersion) return Enter(s, *room);
    Send(s.id, FromRelay::RandomFailed);
}

// Callers have made sure that s is in no room and that a place is free. Joined is sent before the
// backlog fills, so it precedes the replay.
void RelayCore::Enter(Session& s, Room& room) {
    s.inLobby = false;
    s.room = &room;
    // Numbers are not handed back when someone leaves, so a newcomer does not take over the view
    // ids of a former member.
    s.actor = room.nextActor++;
    if (room.members.empty()) room.masterActor = s.actor;
    room.members.push_back(Member{s.id, s.actor});
    MarkListDirty(room.appVersion);

    Writer joined = Start(FromRelay::Joined);
    joined.Str(room.name);
    joined.U32(s.actor);
    joined.U32(room.masterActor);
    joined.U8(room.open);
    joined.U8(room.visible);
    joined.U8(room.maxPlayers);
    joined.U8(static_cast<std::uint8_t>(room.members.size()));
    for (const Member& m : room.members) {
        joined.U32(m.actor);
        joined.Str(sessions_.at(m.client).name);
    }
    SendTo(s.id, joined.bytes());
    // The cache goes out in slices (Pace); live traffic for the joiner waits behind it.
    for (const CachedEntry& e : room.cache) {
        s.backlog.push_back(e.packet);
        s.backlogBytes += e.packet->size();
    }
    Drain(s, limits_.replayBytesPerTick);
    // pacing can still be true from a room left in mid-replay, because LeaveRoom empties the
    // backlog but leaves the id in replaying_. The test keeps the id from being queued twice.
    if (!s.backlog.empty() && !s.pacing) {
        s.pacing = true;
        replaying_.push_back(s.id);
    }

    Writer arrived = Start(FromRelay::PlayerJoined);
    arrived.U32(s.actor);
    arrived.Str(s.name);
    SendToOthers(room, s.id, arrived.bytes());
}

void RelayCore::LeaveRoom(Session& s, bool tell) {
    Room& room = *s.room;
    const std::uint32_t actor = s.actor;
    std::erase_if(room.members, [&](const Member& m) { return m.client == s.id; });
    cacheBytes_ -= room.ForgetActor(actor);
    s.room = nullptr;
    s.actor = 0;
    // Emptied before Left is sent, or SendTo would queue that reply behind the old room's packets.
    s.backlog.clear();
    s.backlogBytes = 0;
    if (tell) Send(s.id, FromRelay::Left);
    MarkListDirty(room.appVersion);
    // CloseRoom destroys the room, so nothing may use the reference after it.
    if (room.members.empty()) return CloseRoom(room);
    Writer gone = Start(FromRelay::PlayerLeft);
    gone.U32(actor);
    SendToOthers(room, s.id, gone.bytes());
    if (room.masterActor == actor) {
        // Members stand in joining order, so the longest present takes over: with actors 1, 2 and
        // 3, the departure of 1 makes 2 the master.
        room.masterActor = room.members.front().actor;
        Writer master = Start(FromRelay::MasterChanged);
        master.U32(room.masterActor);
        SendToOthers(room, s.id, master.bytes());
    }
}

void RelayCore::CloseRoom(Room& room) {
    cacheBytes_ -= room.cacheBytes;
    rooms_.erase(room.name);
}

// Serves the queue in turn from one shared budget. The count is fixed up front, so a session put
// back at the end waits for a later Tick. Ids without a session fall out here.
void RelayCore::Pace() {
    std::size_t budget = limits_.replayBytesPerTick;
    for (std::size_t n = replaying_.size(); n > 0 && budget > 0; --n) {
        const ClientId id = replaying_.front();
        replaying_.pop_front();
        const auto it = sessions_.find(id);
        if (it == sessions_.end()) continue;
        Session& s = it->second;
        // Drain may overshoot, and min keeps the unsigned budget from wrapping: with 100 bytes
        // left and a 300-byte packet in front, 300 are sent and the budget becomes 0.
        budget -= std::min(budget, Drain(s, budget));
        s.pacing = !s.backlog.empty();
        if (s.pacing) replaying_.push_back(id);
    }
}

// The first packet goes out whatever its size, so one larger than the budget cannot block the
// queue for good. It calls send_ directly because SendTo would queue the packet again behind the
// remaining backlog.
std::size_t RelayCore::Drain(Session& s, std::size_t budget) {
    std::size_t sent = 0;
    while (!s.backlog.empty() && (sent == 0 || sent + s.backlog.front()->size() <= budget)) {
        const SharedPacket packet = std::move(s.backlog.front());
        s.backlog.pop_front();
        s.backlogBytes -= packet->size();
        sent += packet->size();
        ++counters_.sent;
        send_(s.id, *packet, Delivery::Reliable);
    }
    return sent;
}

// The list is just a number: how many rooms of the client's version are open, visible and not
// full.
void RelayCore::SendRoomList(const Session& s) {
    std::uint32_t count = 0;
    for (const auto& [name, room] : rooms_)
        if (room->listed() && room->appVersion == s.appVersion) ++count;
    Writer w = Start(FromRelay::RoomList);
    w.U32(count);
    SendTo(s.id, w.bytes());
}

void RelayCore::MarkListDirty(const std::string& appVersion) {
    listDirty_[appVersion] = true;
}

void RelayCore::SendTo(ClientId to, const std::vector<std::uint8_t>& packet, Delivery delivery) {
    const auto it = sessions_.find(to);
    if (it != sessions_.end() && !it->second.backlog.empty())
        return SendShared(it->second, std::make_shared<const std::vector<std::uint8_t>>(packet),
                          delivery);
    ++counters_.sent;
    send_(to, packet, delivery);
}

// A reliable packet must not overtake the backlog, or a joiner could get a call on a view before
// its instantiation.
void RelayCore::SendShared(Session& s, const SharedPacket& packet, Delivery delivery) {
    if (s.backlog.empty()) {
        ++counters_.sent;
        send_(s.id, *packet, delivery);
    } else if (delivery == Delivery::Reliable) {
        s.backlog.push_back(packet);
        s.backlogBytes += packet->size();
    } // a stream update for a joiner still replaying is stale by the time it would go
}

void RelayCore::SendToOthers(const Room& room, ClientId except,
                             const std::vector<std::uint8_t>& packet, Delivery delivery) {
    for (const Member& m : room.members)
        if (m.client != except) SendTo(m.client, packet, delivery);
}

void RelayCore::Send(ClientId to, FromRelay kind) {
    SendTo(to, Packet(kind));
}

// A client may have chosen such a name itself, so the counter runs on until one is free; 7 gives
// room-000007. Even a 20-digit counter fits the buffer.
std::string RelayCore::NewRoomName() {
    char buffer[32];
    do {
        std::snprintf(buffer, sizeof buffer, "room-%06llu",
                      static_cast<unsigned long long>(++roomCounter_));
    } while (rooms_.contains(buffer));
    return buffer;
}

} // namespace relay
