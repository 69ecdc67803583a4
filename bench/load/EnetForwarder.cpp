// The yardstick of the relay's load run: a plain ENet host with the relay's host settings that
// pairs clients by their connect data and passes every packet to the partner as it came, on
// the same channel, without reading it.
//
//   quillfang-enet-forwarder [--port N] [--max-peers N] [--socket-buffer KIB]

#include "host/RelayHost.hpp"
#include "relay/Protocol.hpp"

#include <enet/enet.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace {

std::atomic<bool> stopRequested{false};

// Only sets the flag, so that the host is destroyed in main after the loop ends and not inside the
// handler.
void OnSignal(int) {
    stopRequested = true;
}

template <class T> bool Parse(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number: "80x" parses as 80 but stops at the x, and so is refused
    // like an empty text.
    return ec == std::errc{} && ptr == text.data() + text.size();
}

// Cuts the link on both sides, so the partner's next packets are dropped instead of going to a
// slot that ENet may give to a new client. The map is searched by peer, since a client that left
// while still waiting is known here only by its pointer.
void Unpair(ENetPeer* peer, std::unordered_map<enet_uint32, ENetPeer*>& waiting) {
    if (auto* partner = static_cast<ENetPeer*>(peer->data)) partner->data = nullptr;
    peer->data = nullptr;
    std::erase_if(waiting, [&](const auto& entry) { return entry.second == peer; });
}

} // namespace

int main(int argc, char** argv) {
    relay::HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue && Parse(argv[i + 1], options.port)) {
            ++i;
        } else if (arg == "--max-peers" && hasValue && Parse(argv[i + 1], options.maxPeers) &&
                   options.maxPeers >= 1 && options.maxPeers <= relay::kPeerLimit) {
            ++i;
        } else if (arg == "--socket-buffer" && hasValue &&
                   Parse(argv[i + 1], options.socketBufferKib) && options.socketBufferKib > 0) {
            ++i;
        } else {
            std::fprintf(stderr, "bad option %s\n", argv[i]);
            return 2;
        }
    }
    if (enet_initialize() != 0) return 1;
    ENetAddress address{};
    enet_address_set_host_ip(&address, options.bind.c_str());
    address.port = options.port;
    ENetHost* host = enet_host_create(&address, options.maxPeers + relay::kSpareSlots, 2, 0, 0);
    if (!host) {
        std::fprintf(stderr, "cannot listen on port %u\n", unsigned{options.port});
        return 1;
    }
    host->maximumPacketSize = relay::kMaxPacket;
    host->maximumWaitingData = 4 * relay::kMaxPacket;
    const int bytes = static_cast<int>(options.socketBufferKib * 1024);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, bytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, bytes);
    ENetAddress bound{};
    // With port 0 the system picks the port, so the real one is read back from the socket.
    enet_socket_get_address(host->socket, &bound);
    std::printf("listening on %s:%u\n", options.bind.c_str(), unsigned{bound.port});
    // ServerProcess waits for this line on a pipe, where stdout is buffered; without the flush it
    // would not arrive in time.
    std::fflush(stdout);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    std::unordered_map<enet_uint32, ENetPeer*> waiting; // by pair, the first of its two
    ENetEvent event;
    while (!stopRequested) {
        // Returns 0 after 10 ms without an event, which lets the outer loop look at stopRequested.
        while (enet_host_service(host, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                enet_peer_timeout(event.peer, 32, 3000, 6000);
                // The first client with a given number waits and the second is linked to it. With
                // 7, 7, 7 the first two become a pair and the erased entry lets the third wait for
                // a fourth.
                auto [it, first] = waiting.try_emplace(event.data, event.peer);
                if (!first) {
                    it->second->data = event.peer;
                    event.peer->data = it->second;
                    waiting.erase(it);
                }
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                auto* partner = static_cast<ENetPeer*>(event.peer->data);
                // A successful send hands the packet over to ENet, which frees it once it is sent.
                // Without a partner, or when the send fails, it still belongs to this loop and has
                // to be destroyed here.
                if (!partner || enet_peer_send(partner, event.channelID, event.packet) != 0)
                    enet_packet_destroy(event.packet);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                Unpair(event.peer, waiting);
            }
        }
    }
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
