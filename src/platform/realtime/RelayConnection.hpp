#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

namespace engine {

// One ENet connection to the relay: reliable packets on channel 0, streams on channel 1.
// Never blocks: Poll takes what has arrived. A peer that stops answering is reported lost
// after a few seconds.
class RelayConnection {
  public:
    enum class Event { Connected, Packet, Lost };
    struct Received {
        Event event;
        std::vector<std::uint8_t> bytes;
    };

    RelayConnection() = default;
    ~RelayConnection();
    RelayConnection(const RelayConnection&) = delete;
    RelayConnection& operator=(const RelayConnection&) = delete;

    // Starts connecting (the host may be a name or an IPv4 address); false when it cannot
    // even start (no such host).
    bool Open(const std::string& host, std::uint16_t port);
    void Send(std::span<const std::uint8_t> bytes, bool reliable);
    // What happened since the last call, in order.
    std::vector<Received> Poll();
    // Sends what is queued now.
    void Flush();
    // Says goodbye and frees the connection.
    void Close();
    bool isOpen() const { return host_ != nullptr; }

  private:
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
};

} // namespace engine
