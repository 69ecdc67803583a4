#pragma once

#include "relay/ChatService.hpp"
#include "relay/Protocol.hpp"
#include "relay/Room.hpp"
#include "relay/Wire.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace relay {

struct CoreLimits {
    // A session that sends nothing for this many seconds is dropped (clients ping each second).
    double keepAliveSeconds = 10.0;
    // How often Tick looks for silent sessions (a walk over all of them).
    double sweepSeconds = 0.25;
    // Cached messages one room keeps for joiners, in count and bytes, and the bytes all rooms
    // keep; later buffered calls are relayed live only.
    std::size_t maxCachePerRoom = 1024;
    std::size_t maxCacheBytesPerRoom = 256 * 1024;
    std::size_t maxCacheBytes = 64 * 1024 * 1024;
    // A joiner gets the cache in slices: this many bytes at once, and per Tick for all joiners.
    std::size_t replayBytesPerTick = 64 * 1024;
    // A session whose replay and the traffic queued behind it grow past this is dropped.
    std::size_t maxBacklogBytes = 1024 * 1024;
    // Refused messages answered per session and second; the rest are only counted.
    int refusalsPerSecond = 20;
    std::size_t maxRooms = 100000;
    std::size_t maxSessions = 200000;
    ChatLimits chat;
};

struct CoreCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    std::uint64_t malformed = 0;
    std::uint64_t refused = 0; // well-formed but not allowed (not in a room, not the owner)
};

// The relay's rules with no sockets: sessions, the lobby, rooms and their cache, the relay of
// calls and streams. Everything happens inside the calls below, on one thread, at the time
// the caller passes (seconds on a monotonic clock, which is also the server time clients
// see). Packets out go through the send function given at construction.
class RelayCore {
  public:
    using SendFn = std::function<void(ClientId, std::span<const std::uint8_t>, Delivery)>;

    // Without an identity check, a chat id belongs to its first secret while its user is
    // logged in.
    explicit RelayCore(SendFn send, CoreLimits limits = {},
                       std::shared_ptr<ChatIdentity> identity = nullptr);

    // A transport connection opened; false when the relay is full (close it again).
    bool Connect(ClientId client, double now);
    // One packet from a connected client. Malformed or refused packets are dropped and counted.
    void Receive(ClientId client, std::span<const std::uint8_t> packet, double now);
    // The connection closed or timed out: the client leaves its room.
    void Disconnect(ClientId client, double now);
    // Sends the next slices of cache replays, pushes changed room lists to the lobby and,
    // every sweepSeconds, drops silent sessions; call often.
    void Tick(double now);
    // Clients the core dropped since the last call (their transport should be closed).
    std::vector<ClientId> TakeDropped();

    std::size_t sessionCount() const { return sessions_.size(); }
    std::size_t roomCount() const { return rooms_.size(); }
    const Room* FindRoom(std::string_view name) const;
    std::size_t cacheBytes() const { return cacheBytes_; }
    const CoreCounters& counters() const { return counters_; }
    const ChatService& chat() const { return chat_; }

  private:
    struct Session {
        ClientId id = 0;
        bool greeted = false;
        std::string appVersion;
        std::string name;
        double lastHeard = 0.0;
        bool inLobby = false;
        Room* room = nullptr;
        std::uint32_t actor = 0;
        // What waits behind a cache replay, in order (only reliable packets wait).
        std::deque<SharedPacket> backlog;
        std::size_t backlogBytes = 0;
        bool pacing = false; // in replaying_
        double refusalWindow = 0.0;
        int refusalsInWindow = 0;
    };

    std::optional<Failure> Handle(Session& s, ToRelay kind, Reader& in,
                                  std::span<const std::uint8_t> packet, double now);
    std::optional<Failure> SetRoom(Session& s, bool open, bool visible);
    void Refuse(Session& s, std::uint8_t kind, Failure why, double now);
    void CreateRoom(Session& s, std::string name, bool visible, bool open, std::uint8_t max);
    void JoinRoom(Session& s, std::string_view name);
    void JoinRandom(Session& s);
    void Enter(Session& s, Room& room);
    void LeaveRoom(Session& s, bool tell);
    std::optional<Failure> Relay(Session& s, FromRelay kind, std::span<const std::uint8_t> body,
                                 std::uint32_t view, bool cache, Delivery delivery);
    void RelayStream(const Session& s, std::span<const std::uint8_t> body);
    std::optional<Failure> MayUseView(const Session& s, std::uint32_t view) const;
    void CloseRoom(Room& room);
    void Pace();
    std::size_t Drain(Session& s, std::size_t budget);
    void Drop(ClientId client, double now);
    void SendRoomList(const Session& s);
    void MarkListDirty(const std::string& appVersion);
    void SendTo(ClientId to, const std::vector<std::uint8_t>& packet,
                Delivery delivery = Delivery::Reliable);
    void SendShared(Session& s, const SharedPacket& packet, Delivery delivery);
    void SendToOthers(const Room& room, ClientId except, const std::vector<std::uint8_t>& packet,
                      Delivery delivery = Delivery::Reliable);
    void Send(ClientId to, FromRelay kind);
    std::string NewRoomName();

    SendFn send_;
    CoreLimits limits_;
    CoreCounters counters_;
    std::unordered_map<ClientId, Session> sessions_;
    std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
    std::map<std::string, bool, std::less<>> listDirty_; // by app version
    std::vector<ClientId> dropped_;
    std::deque<ClientId> replaying_; // sessions with a backlog, served in turn
    std::size_t cacheBytes_ = 0;
    double nextSweep_ = 0.0;
    Writer streamBuffer_; // reused for every relayed stream packet
    std::uint64_t roomCounter_ = 0;
    ChatService chat_;
};

} // namespace relay
