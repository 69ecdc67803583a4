// What keeps the relay cheap under load without changing what clients see: streams relayed
// through one reused buffer, silent sessions looked for on a timer, the connection cap and
// the socket's buffers.
#include "RelayFixture.hpp"

#include "host/RelayHost.hpp"
#include "platform/realtime/RelayConnection.hpp"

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

// Polls until the connection reports the event; every event seen on the way is kept.
bool AwaitEvent(engine::RelayConnection& c, Event wanted, std::vector<Event>& seen) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        for (const auto& r : c.Poll()) {
            seen.push_back(r.event);
            if (r.event == wanted) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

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
    engine::RelayConnection a, b, c;
    std::vector<Event> seenA, seenB, seenC;
    ASSERT_TRUE(a.Open("127.0.0.1", port));
    ASSERT_TRUE(AwaitEvent(a, Event::Connected, seenA));
    ASSERT_TRUE(b.Open("127.0.0.1", port));
    ASSERT_TRUE(AwaitEvent(b, Event::Connected, seenB));
    // The third is let in at ENet's level and closed by the relay without a welcome, not
    // left unanswered until its connect times out.
    ASSERT_TRUE(c.Open("127.0.0.1", port));
    ASSERT_TRUE(AwaitEvent(c, Event::Connected, seenC));
    Greet(c);
    ASSERT_TRUE(AwaitEvent(c, Event::Lost, seenC));
    EXPECT_EQ(seenC, (std::vector<Event>{Event::Connected, Event::Lost}));
    c.Close();

    a.Close();
    engine::RelayConnection d;
    std::vector<Event> seenD;
    ASSERT_TRUE(d.Open("127.0.0.1", port));
    ASSERT_TRUE(AwaitEvent(d, Event::Connected, seenD));
    Greet(d);
    ASSERT_TRUE(AwaitEvent(d, Event::Packet, seenD));
    EXPECT_EQ(seenD, (std::vector<Event>{Event::Connected, Event::Packet}));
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
    std::vector<std::unique_ptr<engine::RelayConnection>> clients;
    for (std::size_t i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<engine::RelayConnection>());
        ASSERT_TRUE(clients.back()->Open("127.0.0.1", host.port()));
        clients.back()->Flush();
    }
    host.Service(100); // answers the connect requests; ENet reports none yet
    // Each client's acknowledgement of the answer is what makes the host report a connect.
    for (auto& c : clients) {
        std::vector<Event> seen;
        ASSERT_TRUE(AwaitEvent(*c, Event::Connected, seen));
    }
    int services = 0;
    while (host.core().sessionCount() < kClients && services < 1000) {
        host.Service(100);
        ++services;
    }
    EXPECT_EQ(host.core().sessionCount(), kClients);
    EXPECT_LE(services, 5);
}
