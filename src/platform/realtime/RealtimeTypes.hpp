#pragma once

#include "relay/Wire.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One argument of a remote call or one field of a stream: int32, bool, byte, string,
// double, float, vec2, vec3, quaternion or an int32 array.
using NetValue = relay::Value;

struct RealtimePlayer {
    std::uint32_t actor = 0;
    std::string nickName;
};

// The room the client is in, as the relay last told it.
struct RealtimeRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    std::uint32_t masterActor = 0;
    std::vector<RealtimePlayer> players; // self included, in joining order

    int playerCount() const { return static_cast<int>(players.size()); }
    const RealtimePlayer* Find(std::uint32_t actor) const {
        for (const auto& p : players)
            if (p.actor == actor) return &p;
        return nullptr;
    }
};

// One entry of the relay's answer to a friend search: the id asked for and whether that user
// is online in the chat.
struct FoundFriend {
    std::string name;
    bool isOnline = false;
};

// Traffic of the room's objects, held while the message queue is paused.
struct RoomMessage {
    enum class Kind { Instantiate, Destroy, Rpc, Stream };
    Kind kind = Kind::Rpc;
    std::uint32_t actor = 0;
    std::uint32_t view = 0;
    std::string name; // the template or the method
    relay::Vec3f position;
    relay::Quatf rotation;
    std::vector<NetValue> values;
};

// What the client reports, on the thread that services it.
class RealtimeListener {
  public:
    virtual ~RealtimeListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(int /*listedRooms*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(int /*failure*/) {}
    virtual void OnJoinRoomFailed(int /*failure*/) {}
    virtual void OnJoinRandomFailed() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RealtimePlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RealtimePlayer& /*player*/) {}
    virtual void OnMasterClientSwitched(std::uint32_t /*actor*/) {}
    virtual void OnDisconnected() {}
    virtual void OnRoomMessage(const RoomMessage& /*message*/) {}
};

} // namespace engine
