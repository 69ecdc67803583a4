#pragma once

#include "relay/RelayCore.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace relay {

// ENet slots beyond the cap, where a connect over it is seen and refused at once.
inline constexpr std::size_t kSpareSlots = 32;
// The most connections one host can take (ENet's peer ids are 12 bits).
inline constexpr std::size_t kPeerLimit = 4095 - kSpareSlots;
// The largest socket buffer asked for, in KiB.
inline constexpr std::size_t kMaxSocketBufferKib = 1 << 20;

struct HostOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = kDefaultPort; // 0 picks a free one
    std::size_t maxPeers = 4000;       // connections one host accepts at once, 1 to kPeerLimit
    // The UDP socket's receive and send buffers; the kernel caps them at net.core.rmem_max
    // and wmem_max; at most kMaxSocketBufferKib. Deep enough for a few tens of milliseconds of a
    // full relay's traffic.
    std::size_t socketBufferKib = 4096;
    CoreLimits limits;
    // How the chat checks an id (see RelayCore); none: held while its user is logged in.
    std::shared_ptr<ChatIdentity> chatIdentity;
    // Connects not yet completed that one source address (IPv4 and port), and one IPv4 host,
    // may hold at once; more are ignored. A half-open connect is dropped after halfOpenMs.
    std::size_t halfOpenPerAddress = 2;
    std::size_t halfOpenPerHost = 256;
    std::uint32_t halfOpenMs = 2000;
    bool log = true; // one line per connection and time-out on stderr
};

// The relay core behind an ENet host: reliable messages on channel 0, streams on channel 1
// (unreliable, a late packet is dropped), the core's time from the steady clock. One thread.
class RelayHost {
  public:
    // Throws std::runtime_error when the address cannot be bound.
    explicit RelayHost(HostOptions options);
    ~RelayHost();
    RelayHost(const RelayHost&) = delete;
    RelayHost& operator=(const RelayHost&) = delete;

    std::uint16_t port() const { return port_; }
    // Handles what arrived, waiting up to timeoutMs for the first event, then ticks the core.
    // What it queued goes out at the start of the next call (one pass over ENet's peers fewer).
    void Service(int timeoutMs);
    // Disconnects every peer and flushes (the clean end of a run).
    void Shutdown();

    const RelayCore& core() const { return core_; }
    // The socket's receive buffer as the kernel gave it.
    std::size_t socketBufferKib() const;
    double Now() const;

  private:
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    void LimitHalfOpen();
    void Log(const std::string& line) const;
    void SizeSocketBuffers() const;
    void Send(ClientId to, std::span<const std::uint8_t> bytes, Delivery delivery);

    HostOptions options_;
    std::chrono::steady_clock::time_point start_;
    _ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    RelayCore core_;
    std::unordered_map<ClientId, _ENetPeer*> peers_;
    ClientId nextId_ = 1;
    bool connectsArrived_ = false; // since the last LimitHalfOpen
    struct HalfOpenPeer {
        std::uint32_t connectId = 0;
        double since = 0.0; // first seen, on Now()
    };
    std::unordered_map<const _ENetPeer*, HalfOpenPeer> halfOpenSince_;
    double nextSweep_ = 0.0;
};

} // namespace relay
