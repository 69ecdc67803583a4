/*
 * Checks for a relay by acting as a short-lived client: it connects, sends a hello and waits for
 * the welcome. The one loop handles all three steps as events until the answer, a disconnect or
 * the deadline. Setup failures and silence alike give false.
 */
#include "host/RelayProbe.hpp"

#include "relay/Protocol.hpp"
#include "relay/Wire.hpp"

#include <enet/enet.h>

namespace relay {

bool Probe(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
    if (enet_initialize() != 0) return false;
    bool answered = false;
    ENetAddress address{};
    ENetHost* client = nullptr;
    if (enet_address_set_host(&address, host.c_str()) == 0 &&
        (client = enet_host_create(nullptr, 1, 2, 0, 0)) != nullptr) {
        address.port = port;
        ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
        const auto until = std::chrono::steady_clock::now() + timeout;
        ENetEvent event;
        while (peer && !answered && std::chrono::steady_clock::now() < until) {
            // Waiting in slices of 20 milliseconds lets the loop look at the deadline regularly.
            if (enet_host_service(client, &event, 20) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                Writer hello;
                hello.U8(static_cast<std::uint8_t>(ToRelay::Hello));
                hello.U16(kProtocolVersion);
                hello.Str("probe");
                hello.Str("");
                enet_peer_send(peer, 0,
                               enet_packet_create(hello.bytes().data(), hello.bytes().size(),
                                                  ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // The first byte is the message kind; an empty packet or another kind leaves the
                // loop waiting.
                answered = event.packet->dataLength > 0 &&
                           event.packet->data[0] == static_cast<std::uint8_t>(FromRelay::Welcome);
                enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                // The connection is gone, so clearing the pointer ends the loop and skips the
                // disconnect below.
                peer = nullptr;
            }
        }
        if (peer) enet_peer_disconnect_now(peer, 0);
        enet_host_flush(client);
        enet_host_destroy(client);
    }
    enet_deinitialize();
    return answered;
}

} // namespace relay
