/*
 * Carries the relay's traffic over ENet: it turns ENet events into calls on core_ and sends what
 * core_ hands back through Send. Service is the heart and has to be called again and again; each
 * call drains the events, then limits half-open connects, ticks core_ and closes the clients core_
 * gave up. peers_ maps client ids to ENet peers and decides who counts as connected, while the
 * peer's data field leads back from a peer to its id. Intercept sees datagrams before ENet does
 * and reaches the host through the thread-local servicing, which is set while Service drains
 * events.
 */
#include "host/RelayHost.hpp"

#include <enet/enet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace relay {

namespace {

// Channel 0 carries reliable packets and channel 1 the rest, as Send picks them.
constexpr std::size_t kChannels = 2;
constexpr std::size_t kReadBatch = 256;

struct EnetLibrary {
    EnetLibrary() {
        if (enet_initialize() != 0) throw std::runtime_error("ENet could not start");
    }
    ~EnetLibrary() { enet_deinitialize(); }
};

// The static is built on the first call and shared by all hosts of the process. If ENet fails to
// start, the constructor throws and the next call tries again.
void EnsureEnet() {
    static EnetLibrary library;
}

// The id is stored in the pointer value itself, so there is nothing to free. A cleared pointer
// reads as 0.
ClientId IdOf(const ENetPeer* peer) {
    return static_cast<ClientId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

// A peer whose connect came in and is not yet complete.
bool HalfOpen(const ENetPeer& peer) {
    // Relies on the order of ENet's states: acknowledging, pending and succeeded lie next to each
    // other, just before connected.
    return peer.state >= ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
           peer.state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

// The host being serviced on this thread (ENet's intercept hook carries no user pointer).
thread_local RelayHost* servicing = nullptr;

} // namespace

// Every datagram passes here first. A connect datagram (sent to no peer yet) is ignored when
// its source already holds its share of half-open connects.
int RelayHost::Intercept(ENetHost* host, ENetEvent* /*event*/) {
    // Returning 0 hands the datagram on to ENet, 1 drops it as already handled. One too short for
    // the header is left to ENet.
    if (!servicing || host->receivedDataLength < sizeof(enet_uint16)) return 0;
    enet_uint16 header = 0;
    std::memcpy(&header, host->receivedData, sizeof header);
    // The top four bits hold flags and the session, the low twelve the peer id: 0x8FFF becomes
    // 0x0FFF, the id that marks a connect.
    const enet_uint16 peerId = ENET_NET_TO_HOST_16(header) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK |
                                                               ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;
    // Set even if the connect is then dropped; it makes LimitHalfOpen sweep in this same Service
    // call, so a new half-open peer gets its start time without delay.
    servicing->connectsArrived_ = true;
    const ENetAddress& from = host->receivedAddress;
    std::size_t fromAddress = 0, fromHost = 0;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        const ENetPeer& peer = host->peers[i];
        if (!HalfOpen(peer) || peer.address.host != from.host) continue;
        ++fromHost;
        fromAddress += peer.address.port == from.port;
    }
    const HostOptions& o = servicing->options_;
    // Two shares apply, one for the exact address and port, one for the host over all its ports.
    // With halfOpenPerHost at 4, a fifth connect is dropped while four are pending.
    return fromAddress >= o.halfOpenPerAddress || fromHost >= o.halfOpenPerHost ? 1 : 0;
}

// Half-open peers are reset halfOpenMs after they were first seen (ENet would keep them for
// half a minute, and check them only when it resends).
void RelayHost::LimitHalfOpen() {
    const double now = Now();
    // The exchange clears the flag on each call. Without a new connect, a sweep runs only if peers
    // are being watched and 50 ms have passed since the last one.
    if (!std::exchange(connectsArrived_, false) && (halfOpenSince_.empty() || now < nextSweep_))
        return;
    nextSweep_ = now + 0.05;
    // The map is rebuilt in each sweep, so peers that connected or went away drop out of it by
    // themselves.
    std::unordered_map<const ENetPeer*, HalfOpenPeer> still;
    for (std::size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer& peer = host_->peers[i];
        if (peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
        const auto seen = halfOpenSince_.find(&peer);
        // ENet reuses peer slots, so the pointer alone does not tell a new connect from an old
        // one; a different connectID starts the time afresh.
        const bool same = seen != halfOpenSince_.end() && seen->second.connectId == peer.connectID;
        const double since = same ? seen->second.since : now;
        // The reset raises no disconnect event, and none is needed: such a peer has no client id
        // yet.
        if (now - since >= options_.halfOpenMs / 1000.0)
            enet_peer_reset(&peer);
        else
            still.emplace(&peer, HalfOpenPeer{peer.connectID, since});
    }
    halfOpenSince_ = std::move(still);
}

void RelayHost::Log(const std::string& line) const {
    if (options_.log) std::fprintf(stderr, "[relay %.3f] %s\n", Now(), line.c_str());
}

// core_ gets a callback that captures this, and Send looks up peers_, so a packet for an id that
// is not in there goes nowhere.
RelayHost::RelayHost(HostOptions options)
    : options_(options), start_(std::chrono::steady_clock::now()),
      core_([this](ClientId to, std::span<const std::uint8_t> bytes,
                   Delivery d) { Send(to, bytes, d); },
            options.limits, options.chatIdentity) {
    EnsureEnet();
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, options.bind.c_str()) != 0)
        throw std::runtime_error("not an IPv4 address: " + options.bind);
    address.port = options.port;
    // The spare slots let a connect beyond maxPeers complete, so that Service can refuse it and
    // log why; with no slot free, ENet would ignore it.
    host_ = enet_host_create(&address, options.maxPeers + kSpareSlots, kChannels, 0, 0);
    if (!host_)
        throw std::runtime_error("cannot listen on " + options.bind + ":" +
                                 std::to_string(options.port));
    host_->maximumPacketSize = kMaxPacket;
    host_->maximumWaitingData = 4 * kMaxPacket;
    host_->intercept = &RelayHost::Intercept;
    SizeSocketBuffers();
    port_ = host_->address.port;
    // Port 0 asks the system for a free port; the socket then tells which one it got.
    if (port_ == 0) {
        ENetAddress bound{};
        if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
    }
}

// Destroying the host tells the peers nothing; for that, Shutdown has to run first.
RelayHost::~RelayHost() {
    if (host_) enet_host_destroy(host_);
}

void RelayHost::SizeSocketBuffers() const {
    const std::size_t wanted = std::min(options_.socketBufferKib, kMaxSocketBufferKib);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, static_cast<int>(wanted * 1024));
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, static_cast<int>(wanted * 1024));
    const std::size_t got = socketBufferKib();
    if (got < wanted)
        Log("socket buffers capped at " + std::to_string(got) + " KiB (net.core.rmem_max)");
}

std::size_t RelayHost::socketBufferKib() const {
    int bytes = 0;
    socklen_t size = sizeof bytes;
    // Linux reports twice the size it was given (the rest is its bookkeeping).
    if (getsockopt(host_->socket, SOL_SOCKET, SO_RCVBUF, &bytes, &size) != 0) return 0;
    // Halves the bytes and turns them into KiB in one step: 2097152 reported bytes are 1024 KiB.
    return static_cast<std::size_t>(bytes) / 2048;
}

double RelayHost::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Waits up to timeoutMs for the first event, then handles whatever else is there without waiting.
void RelayHost::Service(int timeoutMs) {
    ENetEvent event;
    servicing = this;
    int result = enet_host_service(host_, &event, static_cast<enet_uint32>(timeoutMs));
    std::size_t events = 0;
    bool cutShort = false;
    while (result > 0) {
        ++events;
        cutShort = cutShort || event.type != ENET_EVENT_TYPE_RECEIVE;
        const double now = Now();
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            // An id is used up even by a refused connect, so ids in the log stay distinct.
            const ClientId id = nextId_++;
            Log("connect #" + std::to_string(id));
            event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
            // A peer that stops acknowledging is given up after 3 to 6 seconds, much sooner than
            // by ENet's defaults.
            enet_peer_timeout(event.peer, 32, 3000, 6000);
            if (peers_.size() >= options_.maxPeers) {
                Log("refused #" + std::to_string(id) + ": " + std::to_string(peers_.size()) +
                    " connections, the most allowed");
                enet_peer_disconnect_now(event.peer, 0);
            } else if (core_.Connect(id, now)) {
                // Entered after core_ accepts, so a refused client has no entry and its packets
                // would be ignored.
                peers_[id] = event.peer;
            } else {
                enet_peer_disconnect_now(event.peer, 0);
            }
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const ClientId id = IdOf(event.peer);
            // The span points into the packet, which is destroyed right after, so core_ must copy
            // what it wants to keep.
            if (peers_.contains(id))
                core_.Receive(id, {event.packet->data, event.packet->dataLength}, now);
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const ClientId id = IdOf(event.peer);
            // The erase is the test: a client already removed as timed out, or refused earlier, is
            // not reported to core_ a second time.
            if (peers_.erase(id)) {
                core_.Disconnect(id, now);
                Log("disconnect #" + std::to_string(id));
            }
            event.peer->data = nullptr;
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
        }
        // Takes events already queued, without reading the socket.
        result = enet_host_check_events(host_, &event);
        // ENet stops reading at a connect or disconnect, and after 256 datagrams: what is
        // left is read at once.
        if (result == 0 && (cutShort || events >= kReadBatch)) {
            events = 0;
            cutShort = false;
            result = enet_host_service(host_, &event, 0);
        }
    }
    servicing = nullptr;
    LimitHalfOpen();
    core_.Tick(Now());
    // Removed here before ENet reports the disconnect, so that event finds no entry, and packets
    // still arriving from the client are skipped.
    for (ClientId id : core_.TakeDropped()) {
        auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        enet_peer_disconnect(it->second, 0);
        peers_.erase(it);
        Log("timed out #" + std::to_string(id));
    }
}

void RelayHost::Send(ClientId to, std::span<const std::uint8_t> bytes, Delivery delivery) {
    auto it = peers_.find(to);
    if (it == peers_.end()) return;
    const bool reliable = delivery == Delivery::Reliable;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return;
    // ENet owns the packet once the send succeeds; after a failed send it is still ours to
    // destroy.
    if (enet_peer_send(it->second, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

// Asks all peers to disconnect and waits at most 300 ms for their answers, so one silent client
// cannot hold up the exit. Packets that still arrive are freed unread, and core_ is not told of
// the disconnects.
void RelayHost::Shutdown() {
    for (auto& [id, peer] : peers_)
        enet_peer_disconnect(peer, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    ENetEvent event;
    while (!peers_.empty() && std::chrono::steady_clock::now() < until) {
        if (enet_host_service(host_, &event, 20) <= 0) continue;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) peers_.erase(IdOf(event.peer));
    }
    // Sends what is still queued, such as the last acknowledgements, since no further service call
    // follows here.
    enet_host_flush(host_);
}

} // namespace relay
