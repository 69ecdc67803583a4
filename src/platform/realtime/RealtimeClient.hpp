#pragma once

#include "platform/realtime/RealtimeTypes.hpp"
#include "platform/realtime/RelayConnection.hpp"
#include "relay/Protocol.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The relay's client without the engine: the session, the lobby, rooms, the room's traffic
// and the server clock. Nothing happens between calls to Service, which reports through the
// listener on the caller's thread.
class RealtimeClient {
  public:
    enum class State { Disconnected, Connecting, Connected, Joining, InRoom, Leaving };

    // clock: a monotonic time in seconds (the steady clock by default).
    explicit RealtimeClient(RealtimeListener& listener, std::function<double()> clock = {});

    // Starts connecting; false when the host cannot be reached at all.
    bool Connect(const std::string& host, std::uint16_t port, std::string appVersion,
                 std::string nickName);
    void Disconnect();
    // Takes what arrived, reports it, pings the clock, then sends what is queued.
    void Service();
    // Handles one packet as the relay sent it; Service does this with each arrival.
    void Receive(std::span<const std::uint8_t> packet);
    void Flush() { connection_.Flush(); }

    State state() const { return state_; }
    bool isConnected() const { return state_ != State::Disconnected; }
    bool isConnectedAndReady() const;
    bool inLobby() const { return inLobby_; }
    bool inRoom() const { return state_ == State::InRoom || state_ == State::Leaving; }
    const RealtimeRoom& room() const { return room_; }
    std::uint32_t actor() const { return actor_; }
    bool isMasterClient() const { return inRoom() && room_.masterActor == actor_; }
    int listedRooms() const { return listedRooms_; }
    const std::string& nickName() const { return nickName_; }
    void SetNickName(std::string name);

    // Network time in seconds, the same on every client of the relay (within the ping).
    double serverTime() const { return clock_() + offset_; }
    bool clockSynced() const { return bestRtt_.has_value(); }

    bool JoinLobby();
    bool JoinRandomRoom();
    bool CreateRoom(const std::string& name, bool visible, std::uint8_t maxPlayers);
    bool JoinRoom(const std::string& name);
    bool LeaveRoom();
    void SetRoomFlags(bool open, bool visible);

    // Room traffic; false when not in a room.
    bool SendInstantiate(std::uint32_t view, const std::string& templateName, relay::Vec3f pos,
                         relay::Quatf rot, std::uint8_t group);
    bool SendDestroy(std::uint32_t view);
    bool SendRpc(std::uint32_t view, const std::string& method, bool buffered,
                 std::span<const NetValue> values);
    bool SendStream(std::uint32_t view, std::span<const NetValue> values);
    // Drops this client's buffered calls on the view from the room's cache, so later joiners
    // do not get them.
    bool RemoveBufferedRpcs(std::uint32_t view);

    // Asks the relay which of these chat users are online; asked again after a reconnect
    // until answered. The answer replaces the last one; nothing until it arrives.
    void FindFriends(std::span<const std::string> ids);
    const std::optional<std::vector<FoundFriend>>& foundFriends() const { return found_; }

    // While paused, room calls, creations and destructions are held in arrival order and run
    // once the queue runs again; stream updates, which the next one replaces, are dropped.
    bool messageQueueRunning() const { return queueRunning_; }
    void SetMessageQueueRunning(bool running);

  private:
    void HandleRoomTraffic(relay::FromRelay kind, relay::Reader& in);
    void Deliver(const RoomMessage& message);
    void Lost();
    void Ping();
    void Send(const relay::Writer& w, bool reliable = true);
    void SendFriendSearch();
    void TakeFriendsFound(relay::Reader& in);

    RealtimeListener& listener_;
    std::function<double()> clock_;
    RelayConnection connection_;
    State state_ = State::Disconnected;
    bool welcomed_ = false;
    bool inLobby_ = false;
    bool queueRunning_ = true;
    std::string appVersion_;
    std::string nickName_;
    RealtimeRoom room_;
    std::uint32_t actor_ = 0;
    int listedRooms_ = 0;
    std::deque<RoomMessage> held_;
    std::vector<std::string> friendQuery_;
    std::optional<std::vector<FoundFriend>> found_;

    double offset_ = 0.0;
    std::optional<double> bestRtt_;
    double bestRttAt_ = 0.0;
    double lastPing_ = -1e9;
    double lastHeard_ = 0.0;
    int pingsSent_ = 0;
};

} // namespace engine
