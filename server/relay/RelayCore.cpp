#include "relay/RelayCore.hpp"

#include <algorithm>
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

RelayCore::RelayCore(SendFn send, CoreLimits limits)
    : send_(std::move(send)), limits_(limits),
      chat_([this](ClientId to, const std::vector<std::uint8_t>& packet) { SendTo(to, packet); }) {}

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
    if (s.room) LeaveRoom(s, false);
    if (s.inLobby) MarkListDirty(s.appVersion);
    chat_.Disconnect(client);
    sessions_.erase(it);
}

void RelayCore::Tick(double now) {
    std::vector<ClientId> silent;
    for (const auto& [id, s] : sessions_)
        if (now - s.lastHeard > limits_.keepAliveSeconds) silent.push_back(id);
    for (ClientId id : silent) {
        Disconnect(id, now);
        dropped_.push_back(id);
    }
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
    if (packet.empty() || packet.size() > kMaxPacket) {
        ++counters_.malformed;
        return;
    }
    Reader in(packet);
    const auto kind = static_cast<ToRelay>(in.U8());
    if (!s.greeted && kind != ToRelay::Hello) {
        ++counters_.refused;
        return;
    }
    if (!Handle(s, kind, in, packet, now)) ++counters_.malformed;
}

bool RelayCore::Handle(Session& s, ToRelay kind, Reader& in, std::span<const std::uint8_t> packet,
                       double now) {
    switch (kind) {
    case ToRelay::Hello: {
        const std::uint16_t protocol = in.U16();
        std::string version = in.Str(kMaxVersion);
        std::string name = in.Str(kMaxPlayerName);
        if (!in.ok() || !in.atEnd()) return false;
        if (s.greeted || protocol != kProtocolVersion) {
            ++counters_.refused;
            return true;
        }
        s.greeted = true;
        s.appVersion = std::move(version);
        s.name = std::move(name);
        Writer w = Start(FromRelay::Welcome);
        w.F64(now);
        SendTo(s.id, w.bytes());
        return true;
    }
    case ToRelay::SetName: {
        std::string name = in.Str(kMaxPlayerName);
        if (!in.ok() || !in.atEnd()) return false;
        s.name = std::move(name);
        if (s.room) {
            Writer w = Start(FromRelay::PlayerName);
            w.U32(s.actor);
            w.Str(s.name);
            SendToOthers(*s.room, s.id, w.bytes());
        }
        return true;
    }
    case ToRelay::Ping: {
        const double clientTime = in.F64();
        if (!in.ok() || !in.atEnd()) return false;
        Writer w = Start(FromRelay::Pong);
        w.F64(clientTime);
        w.F64(now);
        SendTo(s.id, w.bytes());
        return true;
    }
    case ToRelay::JoinLobby:
        if (!in.atEnd()) return false;
        if (!s.room) {
            s.inLobby = true;
            Send(s.id, FromRelay::LobbyJoined);
            SendRoomList(s);
        }
        return true;
    case ToRelay::LeaveLobby:
        if (!in.atEnd()) return false;
        s.inLobby = false;
        return true;
    case ToRelay::CreateRoom: {
        std::string name = in.Str(kMaxRoomName);
        const bool visible = in.U8() != 0;
        const bool open = in.U8() != 0;
        const std::uint8_t max = in.U8();
        if (!in.ok() || !in.atEnd()) return false;
        CreateRoom(s, std::move(name), visible, open, max);
        return true;
    }
    case ToRelay::JoinRoom: {
        std::string name = in.Str(kMaxRoomName);
        if (!in.ok() || !in.atEnd()) return false;
        JoinRoom(s, name);
        return true;
    }
    case ToRelay::JoinRandom:
        if (!in.atEnd()) return false;
        JoinRandom(s);
        return true;
    case ToRelay::LeaveRoom:
        if (!in.atEnd()) return false;
        if (s.room) LeaveRoom(s, true);
        return true;
    case ToRelay::SetRoom: {
        const bool open = in.U8() != 0;
        const bool visible = in.U8() != 0;
        if (!in.ok() || !in.atEnd()) return false;
        if (!s.room) {
            ++counters_.refused;
            return true;
        }
        Room& room = *s.room;
        if (room.open != open || room.visible != visible) {
            room.open = open;
            room.visible = visible;
            MarkListDirty(room.appVersion);
            Writer w = Start(FromRelay::RoomState);
            w.U8(open);
            w.U8(visible);
            for (const Member& m : room.members)
                SendTo(m.client, w.bytes());
        }
        return true;
    }
    case ToRelay::Instantiate: {
        const std::uint32_t view = in.U32();
        in.SkipStr(kMaxIdentifier);
        for (int i = 0; i < 7; ++i)
            in.F32();
        in.U8();
        if (!in.ok() || !in.atEnd()) return false;
        if (!s.room || view / kViewsPerActor != s.actor) {
            ++counters_.refused;
            return true;
        }
        Relay(s, FromRelay::Instantiate, packet.subspan(1), view, true, Delivery::Reliable);
        return true;
    }
    case ToRelay::Destroy: {
        const std::uint32_t view = in.U32();
        if (!in.ok() || !in.atEnd()) return false;
        if (!s.room || view / kViewsPerActor != s.actor) {
            ++counters_.refused;
            return true;
        }
        s.room->ForgetView(view);
        Relay(s, FromRelay::Destroy, packet.subspan(1), view, false, Delivery::Reliable);
        return true;
    }
    case ToRelay::Rpc: {
        const std::uint32_t view = in.U32();
        in.SkipStr(kMaxIdentifier);
        const std::uint8_t flags = in.U8();
        in.SkipVals(kMaxValues, kMaxStringValue, kMaxArray);
        if (!in.ok() || !in.atEnd()) return false;
        if (!MayUseView(s, view)) {
            ++counters_.refused;
            return true;
        }
        Relay(s, FromRelay::Rpc, packet.subspan(1), view, (flags & kRpcBuffered) != 0,
              Delivery::Reliable);
        return true;
    }
    case ToRelay::Stream: {
        const std::uint32_t view = in.U32();
        in.SkipVals(kMaxValues, kMaxStringValue, kMaxArray);
        if (!in.ok() || !in.atEnd()) return false;
        if (!MayUseView(s, view)) {
            ++counters_.refused;
            return true;
        }
        Relay(s, FromRelay::Stream, packet.subspan(1), view, false, Delivery::Unreliable);
        return true;
    }
    case ToRelay::RemoveRpcs: {
        const std::uint32_t view = in.U32();
        if (!in.ok() || !in.atEnd()) return false;
        if (!MayUseView(s, view)) {
            ++counters_.refused;
            return true;
        }
        s.room->ForgetCalls(s.actor, view);
        return true;
    }
    case ToRelay::ChatLogin:
    case ToRelay::ChatState:
    case ToRelay::ChatAddFriends:
    case ToRelay::ChatPrivate:
    case ToRelay::FindFriends:
        return chat_.Handle(s.id, kind, in);
    }
    return false;
}

bool RelayCore::MayUseView(const Session& s, std::uint32_t view) const {
    if (!s.room) return false;
    return view < kViewsPerActor || view / kViewsPerActor == s.actor;
}

void RelayCore::Relay(Session& s, FromRelay kind, std::span<const std::uint8_t> body,
                      std::uint32_t view, bool cache, Delivery delivery) {
    Room& room = *s.room;
    Writer w = Start(kind);
    w.U32(s.actor);
    w.Raw(body);
    std::vector<std::uint8_t> packet = w.Take();
    SendToOthers(room, s.id, packet, delivery);
    if (!cache) return;
    if (room.cache.size() >= limits_.maxCachePerRoom) {
        ++counters_.refused;
        return;
    }
    room.cache.push_back(CachedEntry{s.actor, view, std::move(packet)});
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
    Room& r = *room;
    rooms_.emplace(std::move(name), std::move(room));
    Enter(s, r);
}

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
    if (!room.open) return fail(Failure::Closed);
    if (room.full()) return fail(Failure::Full);
    Enter(s, room);
}

void RelayCore::JoinRandom(Session& s) {
    if (!s.room)
        for (auto& [name, room] : rooms_)
            if (room->listed() && room->appVersion == s.appVersion) return Enter(s, *room);
    Send(s.id, FromRelay::RandomFailed);
}

void RelayCore::Enter(Session& s, Room& room) {
    s.inLobby = false;
    s.room = &room;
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
    for (const CachedEntry& e : room.cache)
        SendTo(s.id, e.packet);

    Writer arrived = Start(FromRelay::PlayerJoined);
    arrived.U32(s.actor);
    arrived.Str(s.name);
    SendToOthers(room, s.id, arrived.bytes());
}

void RelayCore::LeaveRoom(Session& s, bool tell) {
    Room& room = *s.room;
    const std::uint32_t actor = s.actor;
    std::erase_if(room.members, [&](const Member& m) { return m.client == s.id; });
    room.ForgetActor(actor);
    s.room = nullptr;
    s.actor = 0;
    if (tell) Send(s.id, FromRelay::Left);
    MarkListDirty(room.appVersion);
    if (room.members.empty()) {
        rooms_.erase(room.name);
        return;
    }
    Writer gone = Start(FromRelay::PlayerLeft);
    gone.U32(actor);
    SendToOthers(room, s.id, gone.bytes());
    if (room.masterActor == actor) {
        room.masterActor = room.members.front().actor;
        Writer master = Start(FromRelay::MasterChanged);
        master.U32(room.masterActor);
        SendToOthers(room, s.id, master.bytes());
    }
}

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
    ++counters_.sent;
    send_(to, packet, delivery);
}

void RelayCore::SendToOthers(const Room& room, ClientId except,
                             const std::vector<std::uint8_t>& packet, Delivery delivery) {
    for (const Member& m : room.members)
        if (m.client != except) SendTo(m.client, packet, delivery);
}

void RelayCore::Send(ClientId to, FromRelay kind) {
    SendTo(to, Packet(kind));
}

std::string RelayCore::NewRoomName() {
    char buffer[32];
    do {
        std::snprintf(buffer, sizeof buffer, "room-%06llu",
                      static_cast<unsigned long long>(++roomCounter_));
    } while (rooms_.contains(buffer));
    return buffer;
}

} // namespace relay
