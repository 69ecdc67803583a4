/*
 * Runs relay clients against a relay on the loopback address and checks what each side sees. A
 * test starts a host, connects peers to the port it reports, then pumps them with ServeUntil until
 * a condition holds or time runs out. Where a room is used the order is fixed: both clients become
 * ready, one creates the room, the other joins by name, and views and calls follow after that. The
 * assertions read what the peers have recorded: created objects, calls and lost connections.
 */
#include "platform/net/UdpSocket.hpp"
#include "platform/realtime/RealtimeClient.hpp"
#include "platform/realtime/RelayConnection.hpp"
#include "support/LocalRelay.hpp"
#include "support/RelayPeer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace {

using HostThread = testing_support::LocalRelay;

using Peer = testing_support::RelayPeer;
using testing_support::ServeUntil;

// Returns nothing because the fatal ASSERT macros can only be used in void functions.
void ConnectBoth(std::uint16_t port, Peer& a, Peer& b) {
    ASSERT_TRUE(a.client.Connect("127.0.0.1", port, "1.5.3", "Ana"));
    ASSERT_TRUE(b.client.Connect("127.0.0.1", port, "1.5.3", "Bo"));
    // A true result from Connect is not yet readiness, so both clients are pumped together until
    // each reports it.
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] {
        return a.client.isConnectedAndReady() && b.client.isConnectedAndReady();
    }));
}

// A meets B in a named room; A creates a view and calls on it; B gets both in order.
void MeetAndCall(std::uint16_t port, const std::string& room) {
    Peer a, b;
    ConnectBoth(port, a, b);
    ASSERT_TRUE(a.client.CreateRoom(room, true, 2));
    // B joins by name, so the room has to exist before it tries; until then A alone needs pumping.
    ASSERT_TRUE(ServeUntil({&a}, [&] { return a.client.inRoom(); }));
    ASSERT_TRUE(b.client.JoinRoom(room));
    // Waits on the creator's own count, so A already knows of B when it starts sending.
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] { return a.client.room().playerCount() == 2; }));
    // Each actor number has its own block of kViewsPerActor ids, which keeps two clients from
    // picking the same view. For actor 1 this gives kViewsPerActor + 1.
    const std::uint32_t view = a.client.actor() * relay::kViewsPerActor + 1;
    a.client.SendInstantiate(view, "MultiSerializer", {}, {}, 0);
    std::vector<engine::NetValue> args{std::string("Ana")};
    a.client.SendRpc(view, "SetEnemyName", true, args);
    // Adds both lists so that the wait doesn't depend on which kind arrives first; the checks
    // below then tell one creation plus one call from, say, two calls.
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] { return b.calls.size() + b.created.size() == 2; }));
    EXPECT_EQ(b.created, (std::vector<std::string>{"MultiSerializer"}));
    ASSERT_EQ(b.calls.size(), 1u);
    EXPECT_EQ(b.calls[0].method, "SetEnemyName");
}

} // namespace

TEST(RelayHost, TwoClientsMeetAndTheirCallsArriveInOrder) {
    HostThread host;
    MeetAndCall(host.port(), "duel");
}

TEST(RelayHost, PausedQueueHoldsCallsUntilItRunsAgain) {
    HostThread host;
    Peer a, b;
    ConnectBoth(host.port(), a, b);
    ASSERT_TRUE(a.client.CreateRoom("r", true, 2));
    ASSERT_TRUE(ServeUntil({&a}, [&] { return a.client.inRoom(); }));
    // Paused before the join: B must still get into the room while its queue is stopped, as the
    // wait below requires.
    b.client.SetMessageQueueRunning(false);
    ASSERT_TRUE(b.client.JoinRoom("r"));
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] { return b.client.inRoom(); }));
    const std::uint32_t view = a.client.actor() * relay::kViewsPerActor + 1;
    a.client.SendInstantiate(view, "MultiSerializer", {}, {}, 0);
    for (const char* m : {"CurrentItems", "SetEnemyStartPosition", "SetEnemyName"})
        a.client.SendRpc(view, m, true, {});
    // Time enough for everything to arrive.
    ServeUntil(
        {&a, &b}, [] { return false; }, std::chrono::milliseconds(300));
    // The predicate above never holds, so the pump ran its full 300 ms. Empty lists now mean held
    // messages, not late ones.
    EXPECT_TRUE(b.calls.empty());
    EXPECT_TRUE(b.created.empty());
    b.client.SetMessageQueueRunning(true);
    // A single Service has to deliver the whole backlog, since nothing pumps B again before the
    // checks.
    b.client.Service();
    EXPECT_EQ(b.created.size(), 1u);
    std::vector<std::string> methods;
    for (const auto& c : b.calls)
        methods.push_back(c.method);
    EXPECT_EQ(methods,
              (std::vector<std::string>{"CurrentItems", "SetEnemyStartPosition", "SetEnemyName"}));
}

TEST(RelayHost, ClockAgreesAcrossClients) {
    HostThread host;
    Peer a, b;
    ConnectBoth(host.port(), a, b);
    // Readiness and clock sync are waited for separately; the times are compared once both clients
    // have an estimate.
    ASSERT_TRUE(
        ServeUntil({&a, &b}, [&] { return a.client.clockSynced() && b.client.clockSynced(); }));
    EXPECT_NEAR(a.client.serverTime(), b.client.serverTime(), 0.05);
}

TEST(RelayHost, GarbageFromRawUdpAndBadPacketsLeaveTheRelayServingOtherRooms) {
    HostThread host;
    Peer a, b;
    ConnectBoth(host.port(), a, b);
    ASSERT_TRUE(a.client.CreateRoom("busy", true, 2));
    ASSERT_TRUE(ServeUntil({&a}, [&] { return a.client.inRoom(); }));
    ASSERT_TRUE(b.client.JoinRoom("busy"));
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] { return b.client.inRoom(); }));

    engine::UdpSocket raw;
    ASSERT_TRUE(raw.isOpen());
    const auto loopback = *engine::Ipv4Address::Parse("127.0.0.1");
    // The fixed seed gives the same random datagrams on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::vector<std::vector<std::uint8_t>> datagrams = {
        {},
        {0},
        {0xFF, 0xFF},
        {0x80, 0x00, 0x00, 0x00, 0x82, 0xFF, 0x00, 0x01},
        std::vector<std::uint8_t>(60000, 0xAB)};
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 1399 bytes.
        std::vector<std::uint8_t> d(static_cast<std::size_t>(rng() % 1400));
        for (auto& x : d)
            x = static_cast<std::uint8_t>(rng());
        datagrams.push_back(std::move(d));
    }
    for (const auto& d : datagrams)
        raw.SendTo(d, loopback, host.port());

    // A connected client that speaks nonsense over ENet.
    engine::RelayConnection rude;
    ASSERT_TRUE(rude.Open("127.0.0.1", host.port()));
    bool up = false;
    // 500 polls, 2 ms apart, allow at least a second for connecting; a batch may hold several
    // events, so the flag is gathered with |=.
    for (int i = 0; i < 500 && !up; ++i) {
        for (auto& r : rude.Poll())
            up |= r.event == engine::RelayConnection::Event::Connected;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(up);
    // These go through an accepted connection, unlike the raw datagrams above. The last one, at
    // 70000 bytes, is more than a single UDP datagram can carry.
    const std::vector<std::vector<std::uint8_t>> nonsense = {
        {0x0D}, {0x0E, 1}, {0x01, 0x01}, {0x0B, 0, 0, 0}, std::vector<std::uint8_t>(70000, 0x0D)};
    for (const auto& p : nonsense)
        rude.Send(p, true);
    rude.Flush();

    // The existing room still relays, and a new pair still meets.
    const std::uint32_t view = a.client.actor() * relay::kViewsPerActor + 1;
    a.client.SendInstantiate(view, "MultiSerializer", {}, {}, 0);
    ASSERT_TRUE(ServeUntil({&a, &b}, [&] { return b.created.size() == 1; }));
    MeetAndCall(host.port(), "fresh");
}

TEST(RelayHost, ClientsNoticeWhenTheRelayGoes) {
    // Declared outside the block so that the client lives on when the host is destroyed at the
    // closing brace.
    Peer a;
    {
        HostThread host;
        ASSERT_TRUE(a.client.Connect("127.0.0.1", host.port(), "1.5.3", "Ana"));
        ASSERT_TRUE(ServeUntil({&a}, [&] { return a.client.isConnectedAndReady(); }));
    }
    // Taken before the sleep, so those 200 ms count towards the five seconds allowed at the end.
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto until = start + std::chrono::seconds(8);
    // Waits up to 8 seconds although 5 is the limit, so a late notice fails on time alone and not
    // as a missing one.
    while (a.lost == 0 && std::chrono::steady_clock::now() < until) {
        a.client.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(a.lost, 1);
    EXPECT_FALSE(a.client.isConnected());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
