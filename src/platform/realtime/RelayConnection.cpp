/*
 * Runs one ENet client host with a single peer, from connecting through sending and polling to
 * closing. Open only starts the handshake; the outcome comes later from Poll as Connected or Lost,
 * and Poll also drives ENet's traffic, so it has to be called regularly. The host owns the peer,
 * so both pointers are cleared together when the connection ends.
 */
#include "platform/realtime/RelayConnection.hpp"

#include <enet/enet.h>

namespace engine {

namespace {

struct EnetLibrary {
    bool ready = enet_initialize() == 0;
    ~EnetLibrary() {
        if (ready) enet_deinitialize();
    }
};

// The local static initialises ENet on the first call and shuts it down at program exit; a failed
// start is remembered and not retried.
bool EnsureEnet() {
    static EnetLibrary library;
    return library.ready;
}

} // namespace

RelayConnection::~RelayConnection() {
    Close();
}

bool RelayConnection::Open(const std::string& host, std::uint16_t port) {
    Close();
    if (!EnsureEnet()) return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0) return false;
    address.port = port;
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!host_) return false;
    peer_ = enet_host_connect(host_, &address, 2, 0);
    if (!peer_) {
        Close();
        return false;
    }
    enet_peer_timeout(peer_, 32, 2000, 4000);
    return true;
}

void RelayConnection::Send(std::span<const std::uint8_t> bytes, bool reliable) {
    if (!peer_) return;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A successful send hands the packet to ENet. On failure, as before the handshake is done, it
    // is still ours to free and the message is dropped.
    if (packet && enet_peer_send(peer_, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

std::vector<RelayConnection::Received> RelayConnection::Poll() {
    std::vector<Received> out;
    if (!host_) return out;
    ENetEvent event;
    // A disconnect frees the host inside this loop, so host_ is tested again before each service
    // call.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            out.push_back({Event::Connected, {}});
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            out.push_back({Event::Packet,
                           std::vector<std::uint8_t>(
                               event.packet->data, event.packet->data + event.packet->dataLength)});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            out.push_back({Event::Lost, {}});
            peer_ = nullptr;
            enet_host_destroy(host_);
            host_ = nullptr;
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    return out;
}

void RelayConnection::Flush() {
    if (host_) enet_host_flush(host_);
}

void RelayConnection::Close() {
    if (peer_) {
        enet_peer_disconnect_now(peer_, 0);
        peer_ = nullptr;
    }
    if (host_) {
        enet_host_flush(host_);
        enet_host_destroy(host_);
        host_ = nullptr;
    }
}

} // namespace engine
