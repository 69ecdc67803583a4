// The client's reading of the relay's clock over a slow line: the answer to a ping arrives a
// round trip after the ping left, and the relay stamped it half way.
#include "support/DelayProxy.hpp"
#include "support/LocalRelay.hpp"
#include "support/RelayPeer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(ServerClock, OverASlowLineTheClientAddsHalfTheRoundTripToTheRelaysStamp) {
    testing_support::LocalRelay relay;
    testing_support::DelayProxy line(relay.port(), 120ms);
    testing_support::RelayPeer peer;
    ASSERT_TRUE(peer.client.Connect("127.0.0.1", line.port(), "1.5.3", "Ana"));
    ASSERT_TRUE(testing_support::ServeUntil(
        {&peer}, [&] { return peer.client.clockSynced(); }, 10s));
    // Uncorrected, the reading would lag the relay by 120 ms; corrected the wrong way, 240 ms.
    for (int i = 0; i < 5; ++i) {
        peer.client.Service();
        EXPECT_NEAR(peer.client.serverTime(), relay.serverTime(), 0.04);
        std::this_thread::sleep_for(50ms);
    }
}

TEST(ServerClock, BeforeTheFirstPingIsAnsweredTheWelcomesStampSetsTheClock) {
    testing_support::LocalRelay relay;
    testing_support::DelayProxy line(relay.port(), 120ms);
    testing_support::RelayPeer peer;
    ASSERT_TRUE(peer.client.Connect("127.0.0.1", line.port(), "1.5.3", "Ana"));
    ASSERT_TRUE(testing_support::ServeUntil(
        {&peer}, [&] { return peer.client.state() == engine::RealtimeClient::State::Connected; },
        10s));
    ASSERT_FALSE(peer.client.clockSynced()); // the first ping is a round trip away
    // Late by the one-way trip of the welcome, not by how long the relay has run.
    EXPECT_NEAR(peer.client.serverTime(), relay.serverTime() - 0.12, 0.1);
}

} // namespace
