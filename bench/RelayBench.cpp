// The relay: its added round trip against a plain ENet echo on loopback, and the cost of the
// relay core's own logic per streamed packet (no sockets: what a relay process holds end to
// end is measured by quillfang-relay-load, in load/).
#include "host/RelayHost.hpp"
#include "relay/Protocol.hpp"
#include "relay/RelayCore.hpp"
#include "relay/Wire.hpp"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A plain ENet host that sends every packet straight back, on its own thread.
class EchoServer {
  public:
    EchoServer() {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        // Port 0 lets the system pick a free port, which is read back from the socket below for
        // the client to connect to.
        address.port = 0;
        host_ = enet_host_create(&address, 4, 2, 0, 0);
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port = bound.port;
        thread_ = std::thread([this] {
            ENetEvent e;
            while (!stop_) {
                // Waits at most 1 ms for an event, so the loop soon sees stop_ when the server is
                // destroyed.
                if (enet_host_service(host_, &e, 1) <= 0) continue;
                if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
                // The answer needs a packet of its own: ENet takes over the one that is sent,
                // while the received one stays with this loop, which must destroy it.
                ENetPacket* back = enet_packet_create(e.packet->data, e.packet->dataLength,
                                                      ENET_PACKET_FLAG_RELIABLE);
                enet_peer_send(e.peer, 0, back);
                enet_packet_destroy(e.packet);
                enet_host_flush(host_);
            }
        });
    }
    ~EchoServer() {
        // The thread uses host_ until it is joined, so the host may be destroyed only after that.
        stop_ = true;
        thread_.join();
        enet_host_destroy(host_);
    }
    std::uint16_t port = 0;

  private:
    ENetHost* host_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs a real relay host on its own thread, on a port chosen by the system and with logging off,
// so that printing does not count in the round trip.
class RelayServer {
  public:
    RelayServer()
        : host_([] {
              relay::HostOptions o;
              o.port = 0;
              o.log = false;
              return o;
          }()) {
        port = host_.port();
        thread_ = std::thread([this] {
            while (!stop_)
                host_.Service(1);
        });
    }
    ~RelayServer() {
        // Joining here, before the members are destroyed, keeps the thread from calling Service on
        // a host that is gone.
        stop_ = true;
        thread_.join();
    }
    std::uint16_t port = 0;

  private:
    relay::RelayHost host_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A client that sends one reliable packet and spins until the first answer.
class Client {
  public:
    // Returns only once the connection is made, so a caller can send at once and the handshake
    // stays out of the timing.
    explicit Client(std::uint16_t port) {
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, 2, 0);
        Await(ENET_EVENT_TYPE_CONNECT);
    }
    ~Client() {
        enet_peer_disconnect_now(peer_, 0);
        enet_host_destroy(host_);
    }
    void Send(const std::vector<std::uint8_t>& bytes) {
        enet_peer_send(peer_, 0,
                       enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        // Puts the packet on the wire now; otherwise it would wait for the next service call.
        enet_host_flush(host_);
    }
    // Polls with a zero timeout, which costs a busy core but adds no sleep to the measured time.
    // There is no time limit. A packet that arrives while another event type is awaited is
    // destroyed and dropped, and for such an event the result is empty.
    std::vector<std::uint8_t> Await(ENetEventType type = ENET_EVENT_TYPE_RECEIVE) {
        ENetEvent e;
        for (;;) {
            if (enet_host_service(host_, &e, 0) <= 0) continue;
            if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                std::vector<std::uint8_t> bytes(e.packet->data,
                                                e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                if (type == ENET_EVENT_TYPE_RECEIVE) return bytes;
            } else if (e.type == type) {
                return {};
            }
        }
    }

  private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

// Both round-trip benchmarks send these same bytes, so the difference between their times comes
// from the servers.
std::vector<std::uint8_t> Ping() {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(relay::ToRelay::Ping));
    w.F64(1.0);
    return w.Take();
}

void BM_EnetEchoRoundTrip(benchmark::State& state) {
    EchoServer server;
    Client client(server.port);
    const auto packet = Ping();
    for (auto _ : state) {
        client.Send(packet);
        benchmark::DoNotOptimize(client.Await());
    }
}
BENCHMARK(BM_EnetEchoRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same packet through the relay: its clock answer to a ping.
void BM_RelayPingRoundTrip(benchmark::State& state) {
    RelayServer server;
    Client client(server.port);
    relay::Writer hello;
    hello.U8(static_cast<std::uint8_t>(relay::ToRelay::Hello));
    hello.U16(relay::kProtocolVersion);
    hello.Str("bench");
    hello.Str("a");
    client.Send(hello.bytes());
    // Takes the answer to the hello before timing starts; left in the queue, it would be counted
    // as the answer to the first ping.
    client.Await();
    const auto packet = Ping();
    for (auto _ : state) {
        client.Send(packet);
        benchmark::DoNotOptimize(client.Await());
    }
}
BENCHMARK(BM_RelayPingRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One stream tick of every player in range(0) two-player rooms, through the relay core alone:
// no sockets, no ENet, so its room count is a bound on the logic, not a relay's capacity.
void BM_RelayCoreStreamTick(benchmark::State& state) {
    std::uint64_t delivered = 0;
    relay::RelayCore core(
        [&](relay::ClientId, std::span<const std::uint8_t>, relay::Delivery) { ++delivered; });
    const auto rooms = static_cast<relay::ClientId>(state.range(0));
    auto send = [&](relay::ClientId c, const relay::Writer& w) { core.Receive(c, w.bytes(), 0.0); };
    std::vector<std::vector<std::uint8_t>> streams;
    for (relay::ClientId c = 1; c <= 2 * rooms; ++c) {
        core.Connect(c, 0.0);
        relay::Writer hello;
        hello.U8(static_cast<std::uint8_t>(relay::ToRelay::Hello));
        hello.U16(relay::kProtocolVersion);
        hello.Str("1.5.3");
        hello.Str("p" + std::to_string(c));
        send(c, hello);
        relay::Writer room;
        const std::string name = "r" + std::to_string((c + 1) / 2);
        if (c % 2 == 1) {
            room.U8(static_cast<std::uint8_t>(relay::ToRelay::CreateRoom));
            room.Str(name);
            room.U8(1);
            room.U8(1);
            room.U8(2);
        } else {
            room.U8(static_cast<std::uint8_t>(relay::ToRelay::JoinRoom));
            room.Str(name);
        }
        send(c, room);
        relay::Writer stream;
        stream.U8(static_cast<std::uint8_t>(relay::ToRelay::Stream));
        stream.U32((c % 2 == 1 ? 1u : 2u) * relay::kViewsPerActor + 1);
        stream.Vals(
            std::vector<relay::Value>{relay::Vec2f{4.0f, 1.0f}, relay::Vec2f{-5.0f, 2.0f}, 30.0f});
        streams.push_back(stream.Take());
    }
    for (auto _ : state) {
        for (relay::ClientId c = 1; c <= 2 * rooms; ++c)
            core.Receive(c, streams[c - 1], 1.0);
        core.Tick(1.0);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * rooms);
    state.counters["core_only_rooms_at_40Hz"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * rooms / 40.0, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_RelayCoreStreamTick)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
