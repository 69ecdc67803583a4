// What keeps the relay cheap under load without changing what clients see: streams relayed
// through one reused buffer, silent sessions looked for on a timer, the connection cap and
// the socket's buffers.
#include "RelayFixture.hpp"

#include "host/RelayHost.hpp"
#include "platform/realtime/RelayConnection.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace {

using relay::FromRelay;
using relay::ToRelay;

std::vector<std::uint8_t> Relayed(std::uint32_t actor, const relay::Writer& sent) {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(FromRelay::Stream));
    w.U32(actor);
    w.Raw(std::span(sent.bytes()).subspan(1));
    return w.Take();
}

} // namespace

TEST_F(RelayFixture, EachRelayedStreamCarriesExactlyItsOwnStateAndSender) {
    Greet(1);
    Create(1, "r", true, 3);
    Greet(2);
    Join(2, "r");
    Greet(3);
    Join(3, "r");
    const std::vector<std::vector<relay::Value>> states{
        {relay::Vec2f{4.0f, 1.0f}, relay::Vec2f{-5.0f, 2.0f}, 30.0f, std::string("long one")},
        {std::uint8_t{7}},
        {true, 2.5, std::int32_t{-3}}};
    std::vector<std::vector<std::uint8_t>> expected;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const relay::ClientId from = i == 1 ? 2 : 1;
        relay::Writer w = Msg(ToRelay::Stream);
        w.U32(1);
        w.Vals(states[i]);
        Send(from, w);
        expected.push_back(Relayed(ActorOf(from), w));
    }
    std::vector<std::vector<std::uint8_t>> atThree;
    for (const Sent& s : out[3])
        if (s.kind == FromRelay::Stream) atThree.push_back(s.bytes);
    EXPECT_EQ(atThree, expected);
    ASSERT_FALSE(out[1].empty());
    EXPECT_EQ(out[1].back().bytes, expected[1]);
}

TEST(RelayCoreSweep, ASilentSessionGoesWithinASweepOfItsTimeOutWhileTheCoreIsTickedOften) {
    std::vector<relay::ClientId> dropped;
    const relay::CoreLimits limits;
    relay::RelayCore core([](relay::ClientId, std::span<const std::uint8_t>, relay::Delivery) {},
                          limits);
    double droppedAt = -1.0;
    core.Connect(2, 0.0);
    relay::Writer ping;
    ping.U8(static_cast<std::uint8_t>(ToRelay::Ping));
    ping.F64(0.0);
    constexpr double kConnectedAt = 0.5; // between sweeps
    for (int ms = 1; ms <= 30'000; ++ms) {
        const double now = ms / 1000.0;
        if (ms == 500) core.Connect(1, now);
        if (ms % 1000 == 0) core.Receive(2, ping.bytes(), now); // 2 keeps talking
        core.Tick(now);
        for (relay::ClientId id : core.TakeDropped()) {
            dropped.push_back(id);
            if (id == 1) droppedAt = now;
        }
    }
    EXPECT_EQ(dropped, (std::vector<relay::ClientId>{1}));
    EXPECT_GT(droppedAt, kConnectedAt + limits.keepAliveSeconds);
    EXPECT_LE(droppedAt, kConnectedAt + limits.keepAliveSeconds + limits.sweepSeconds + 0.001);
}

namespace {

// A relay host with its own options, serviced on a thread until it goes.
class HostThread {
  public:
    explicit HostThread(relay::HostOptions options)
        : host_(std::make_unique<relay::RelayHost>(std::move(options))) {
        thread_ = std::thread([this] {
            while (!stop_)
                host_->Service(2);
        });
    }
    ~HostThread() {
        stop_ = true;
        thread_.join();
    }
    relay::RelayHost& host() { return *host_; }

  private:
    std::unique_ptr<relay::RelayHost> host_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

relay::HostOptions Options(std::size_t maxPeers) {
    relay::HostOptions o;
    o.port = 0;
    o.log = false;
    o.maxPeers = maxPeers;
    return o;
}

using Event = engine::RelayConnection::Event;

// A connection and every event it reported, in order.
struct Client {
    engine::RelayConnection connection;
    std::vector<Event> seen;

    // Polls until the event has been reported.
    bool Await(Event wanted) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::find(seen.begin(), seen.end(), wanted) == seen.end()) {
            if (std::chrono::steady_clock::now() > until) return false;
            for (const auto& r : connection.Poll())
                seen.push_back(r.event);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

void Greet(engine::RelayConnection& c) {
    relay::Writer hello;
    hello.U8(static_cast<std::uint8_t>(ToRelay::Hello));
    hello.U16(relay::kProtocolVersion);
    hello.Str("1.5.3");
    hello.Str("p");
    c.Send(hello.bytes(), true);
    c.Flush();
}

} // namespace

TEST(RelayHostCapacity, AConnectBeyondMaxPeersIsAnsweredAndClosedAndAFreedPlaceTakesTheNext) {
    HostThread relay(Options(2));
    const std::uint16_t port = relay.host().port();
    Client a, b, c;
    ASSERT_TRUE(a.connection.Open("127.0.0.1", port));
    ASSERT_TRUE(a.Await(Event::Connected));
    ASSERT_TRUE(b.connection.Open("127.0.0.1", port));
    ASSERT_TRUE(b.Await(Event::Connected));
    // The third is let in at ENet's level and closed by the relay without a welcome, not
    // left unanswered until its connect times out.
    ASSERT_TRUE(c.connection.Open("127.0.0.1", port));
    ASSERT_TRUE(c.Await(Event::Connected));
    Greet(c.connection);
    ASSERT_TRUE(c.Await(Event::Lost));
    EXPECT_EQ(c.seen, (std::vector<Event>{Event::Connected, Event::Lost}));
    c.connection.Close();

    a.connection.Close();
    Client d;
    ASSERT_TRUE(d.connection.Open("127.0.0.1", port));
    ASSERT_TRUE(d.Await(Event::Connected));
    Greet(d.connection);
    ASSERT_TRUE(d.Await(Event::Packet));
    EXPECT_EQ(d.seen, (std::vector<Event>{Event::Connected, Event::Packet}));
}

TEST(RelayHostCapacity, TheSocketGetsTheBufferAskedForUpToTheKernelsCap) {
    std::ifstream file("/proc/sys/net/core/rmem_max");
    std::size_t capBytes = 0;
    ASSERT_TRUE(file >> capBytes);
    for (std::size_t kib : {std::size_t{64}, std::size_t{1024}, std::size_t{8192}}) {
        relay::HostOptions o = Options(4);
        o.socketBufferKib = kib;
        relay::RelayHost host(o);
        EXPECT_EQ(host.socketBufferKib(), std::min(kib, capBytes / 1024)) << kib << " KiB";
    }
}

TEST(RelayHostCapacity, AServiceTakesEveryConnectThatWaitsNotOneEach) {
    relay::RelayHost host(Options(64));
    constexpr std::size_t kClients = 40;
    std::vector<std::unique_ptr<Client>> clients;
    for (std::size_t i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<Client>());
        ASSERT_TRUE(clients.back()->connection.Open("127.0.0.1", host.port()));
        clients.back()->connection.Flush();
    }
    host.Service(100); // answers the connect requests; ENet reports none yet
    // Each client's acknowledgement of the answer is what makes the host report a connect.
    for (auto& c : clients)
        ASSERT_TRUE(c->Await(Event::Connected));
    int services = 0;
    while (host.core().sessionCount() < kClients && services < 1000) {
        host.Service(100);
        ++services;
    }
    EXPECT_EQ(host.core().sessionCount(), kClients);
    EXPECT_LE(services, 5);
}
