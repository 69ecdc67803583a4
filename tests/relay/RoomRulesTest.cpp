/*
 * Checks who may change a room and what the core's limits do: refusals with their reasons, the
 * byte caps on the cache, the paced replay to joiners and the rate of refusal answers. Tests that
 * need other limits call Rebuild and then SetUp again, since the new core knows no clients. The
 * limits are chosen around calls of about 920 bytes, so a change in packet layout can shift the
 * expected counts.
 */
#include "relay/RelayFixture.hpp"

#include <cmath>
#include <limits>

using relay::Failure;
using relay::FromRelay;
using relay::ToRelay;

namespace {

// A room "r" of three with its master (1) and a member (2); 3 is outside.
class RoomRulesTest : public RelayFixture {
  protected:
    // The creator becomes master, and the third seat stays free for a later joiner.
    void SetUp() override {
        Greet(1);
        Create(1, "r", true, 3);
        Greet(2);
        Join(2, "r");
        Greet(3);
    }
    const relay::Room& room() { return *core().FindRoom("r"); }
    // Buffered calls of about `size` bytes on the master's view 1001.
    void CacheCalls(relay::ClientId c, int n, std::size_t size) {
        // The view is worked out from the sender's own actor number: actor 1 gives 1 * 1000 + 1 =
        // 1001. The sender must have joined, or ActorOf gives 0 and the call lands on view 1, a
        // scene view.
        for (int i = 0; i < n; ++i)
            Rpc(c, ActorOf(c) * relay::kViewsPerActor + 1, "Call" + std::to_string(i), true,
                {std::string(size, 'x')});
    }
};

TEST_F(RoomRulesTest, OnlyTheMasterSetsTheRoomsFlagsAndCourseAndEachRefusalSaysWhy) {
    Instantiate(1, 1001, "MultiSerializer");
    struct Case {
        const char* what;
        // Kept as a function so that the message goes out inside the loop, after the traffic count
        // it is compared with.
        std::function<void()> send;
        relay::ClientId from;
        Refusal expected;
    };
    const std::vector<Case> cases = {
        {"member closes",
         [&] { SetRoom(2, false, true); },
         2,
         {ToRelay::SetRoom, Failure::NotMaster}},
        {"member buffers a scene call",
         [&] { Rpc(2, 1, "SetSyncLoadTime", true, {9.0}); },
         2,
         {ToRelay::Rpc, Failure::NotMaster}},
        {"outsider closes",
         [&] { SetRoom(3, false, false); },
         3,
         {ToRelay::SetRoom, Failure::NotInRoom}},
        {"member calls another's view",
         [&] { Rpc(2, 1001, "PlayerKilled", false); },
         2,
         {ToRelay::Rpc, Failure::NotOwner}},
        {"member streams another's view",
         [&] { Stream(2, 1001, {std::uint8_t{1}}); },
         2,
         {ToRelay::Stream, Failure::NotOwner}},
        {"member destroys another's view",
         [&] { Destroy(2, 1001); },
         2,
         {ToRelay::Destroy, Failure::NotOwner}},
        {"member instantiates as another",
         [&] { Instantiate(2, 1005, "arrow"); },
         2,
         {ToRelay::Instantiate, Failure::NotOwner}},
        {"outsider calls a scene view",
         [&] { Rpc(3, 1, "SetSyncLoadTime", false); },
         3,
         {ToRelay::Rpc, Failure::NotInRoom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seen = Traffic(1).size();
        c.send();
        EXPECT_EQ(LastRefusal(c.from), c.expected);
        EXPECT_EQ(Traffic(1).size(), seen);
        EXPECT_TRUE(room().open);
        EXPECT_TRUE(room().visible);
    }
    EXPECT_EQ(Count(1, FromRelay::RoomState), 0);
    Greet(4);
    Join(4, "r");
    EXPECT_EQ(Traffic(4), (std::vector<std::string>{"new 1001"})); // the refused call is not kept

    // The member may still call scene views live, and the master set the room's course.
    Rpc(2, 1, "Wave", false);
    EXPECT_EQ(Traffic(1).back(), "Wave@1");
    Rpc(1, 1, "SetSyncLoadTime", true, {9.0});
    SetRoom(1, false, true);
    EXPECT_FALSE(room().open);
    EXPECT_EQ(Count(2, FromRelay::RoomState), 1);
    EXPECT_EQ(Count(1, FromRelay::Refused), 0);

    // When the master leaves, the next one holds the flags.
    Send(1, Msg(ToRelay::LeaveRoom));
    SetRoom(2, true, true);
    EXPECT_TRUE(room().open);
}

TEST_F(RoomRulesTest, ClosedRoomsRefuseJoinsByNameAndFullRoomsSayFull) {
    SetRoom(1, false, false);
    Greet(5);
    Join(5, "r");
    Greet(6);
    Create(6, "pair");
    Greet(7);
    Join(7, "pair");
    SetRoom(6, false, true); // closed once two are in, as the game does
    Greet(8);
    Join(8, "pair");
    auto reason = [this](relay::ClientId c) {
        EXPECT_EQ(out[c].back().kind, FromRelay::JoinFailed);
        return static_cast<Failure>(out[c].back().bytes.at(1));
    };
    // Room r still has a seat, so closed is the reason given; the pair is both closed and full,
    // and full wins. These checks read the last packet, so they must come before client 5 sends
    // JoinRandom.
    EXPECT_EQ(reason(5), Failure::Closed);
    EXPECT_EQ(reason(8), Failure::Full);
    EXPECT_EQ(room().members.size(), 2u);
    Send(5, Msg(ToRelay::JoinRandom));
    EXPECT_EQ(Kinds(5).back(), FromRelay::RandomFailed);
}

TEST_F(RoomRulesTest, AGreetingTwiceOrOfAnotherProtocolAndARoomPastTheCapAreRefused) {
    relay::CoreLimits limits;
    limits.maxRooms = 1;
    Rebuild(limits);
    // This creates room r, which already fills the cap of one.
    SetUp();
    auto hello = [](std::uint16_t protocol) {
        relay::Writer w = Msg(ToRelay::Hello);
        w.U16(protocol);
        w.Str("1.5.3");
        w.Str("p");
        return w;
    };
    // NotReady also answers a second greeting, not just requests that come before the first.
    Send(3, hello(relay::kProtocolVersion));
    EXPECT_EQ(LastRefusal(3), (Refusal{ToRelay::Hello, Failure::NotReady}));
    ASSERT_TRUE(core().Connect(9, now));
    Send(9, hello(relay::kProtocolVersion - 1));
    EXPECT_EQ(LastRefusal(9), (Refusal{ToRelay::Hello, Failure::OtherVersion}));
    EXPECT_EQ(Count(9, FromRelay::Welcome), 0);
    Create(3, "second");
    ASSERT_EQ(out[3].back().kind, FromRelay::CreateFailed);
    EXPECT_EQ(static_cast<Failure>(out[3].back().bytes.at(1)), Failure::TooManyRooms);
}

TEST_F(RoomRulesTest, InstantiateWithAFloatThatIsNotFiniteIsMalformed) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (int field = 0; field < 7; ++field)
        for (const float value : bad) {
            SCOPED_TRACE(field);
            relay::Writer w = Msg(ToRelay::Instantiate);
            w.U32(1001);
            w.Str("arrow");
            for (int i = 0; i < 7; ++i)
                w.F32(i == field ? value : (i == 6 ? 1.0f : 0.5f));
            w.U8(0);
            // Seven fields with three values make 21 packets at one instant, one more than the 20
            // refusals a client is answered. The counter must rise for each; the last refusal
            // reads the same either way.
            const auto malformed = core().counters().malformed;
            Send(1, w);
            EXPECT_EQ(core().counters().malformed, malformed + 1);
            EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::Instantiate, Failure::Malformed}));
        }
    EXPECT_TRUE(Traffic(2).empty());
    EXPECT_TRUE(room().cache.empty());
    Instantiate(1, 1001, "arrow");
    EXPECT_EQ(Traffic(2), (std::vector<std::string>{"new 1001"}));
}

TEST_F(RoomRulesTest, TheCacheIsCappedInBytesPerRoomAndOverAllRooms) {
    relay::CoreLimits limits;
    limits.maxCacheBytesPerRoom = 4000;
    limits.maxCacheBytes = 6000;
    Rebuild(limits);
    SetUp();
    Instantiate(1, 1001, "MultiSerializer");
    // Four calls take about 3680 of the 4000 bytes, and a fifth would bring that to about 4600, so
    // it is relayed but not cached.
    CacheCalls(1, 5, 900); // about 920 bytes each: four fit beside the creation
    EXPECT_EQ(room().cache.size(), 5u);
    EXPECT_LE(room().cacheBytes, 4000u);
    EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::Rpc, Failure::CacheFull}));
    EXPECT_EQ(Traffic(2).size(), 6u); // all relayed live

    Create(3, "second", true, 3);
    // Room r holds about 3700 of the shared 6000, which leaves some 2300: two calls fit, though
    // this room is far below its own cap.
    CacheCalls(3, 4, 900);
    EXPECT_LE(core().cacheBytes(), 6000u);
    EXPECT_EQ(core().FindRoom("second")->cache.size(), 2u);
    EXPECT_EQ(LastRefusal(3), (Refusal{ToRelay::Rpc, Failure::CacheFull}));

    Destroy(1, 1001); // frees the room's share for the other room
    CacheCalls(3, 1, 900);
    EXPECT_EQ(core().FindRoom("second")->cache.size(), 3u);
    // Client 3 was alone, so its room goes and gives its bytes back. A total of 0 also shows that
    // Destroy left nothing counted for r.
    core().Disconnect(3, now);
    EXPECT_EQ(core().cacheBytes(), 0u);
}

TEST_F(RoomRulesTest, AJoinerGetsTheCacheInSlicesWithLiveTrafficBehindIt) {
    relay::CoreLimits limits;
    limits.replayBytesPerTick = 2500;
    Rebuild(limits);
    SetUp();
    CacheCalls(1, 10, 900);
    // In its own room client 5 is actor 1 again, so view 1001 is its own there. The pair shows
    // that a replay in r does not hold up another room.
    Greet(5);
    Create(5, "other");
    Greet(6);
    Join(6, "other");

    Join(3, "r");
    // Join itself sends the first slice: two calls are about 1840 bytes, and a third would pass
    // 2500.
    EXPECT_EQ(Traffic(3).size(), 2u);
    Rpc(1, 1001, "Live", false);
    Stream(1, 1001, {std::uint8_t{2}}); // stale before its turn: dropped for the joiner
    Rpc(5, 1001, "OtherRoom", false);
    ASSERT_FALSE(Traffic(6).empty());
    EXPECT_EQ(Traffic(6).back(), "OtherRoom@1001");
    ASSERT_FALSE(Traffic(2).empty());
    EXPECT_EQ(Traffic(2).back(), "stream@1001");
    EXPECT_EQ(Traffic(3).size(), 2u);
    int ticks = 0;
    while (Traffic(3).size() < 11 && ticks < 100) {
        core().Tick(now);
        ++ticks;
    }
    // Eight calls remain after the join, two a tick. The fourth tick sends the last two and has
    // room left for the small Live call.
    EXPECT_EQ(ticks, 4);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back("Call" + std::to_string(i) + "@1001");
    expected.push_back("Live@1001");
    EXPECT_EQ(Traffic(3), expected);
    EXPECT_EQ(Count(3, FromRelay::PlayerJoined), 0);
}

TEST_F(RoomRulesTest, ARejoinDuringAReplayStartsItAfreshAtTheSamePace) {
    relay::CoreLimits limits;
    limits.replayBytesPerTick = 2500;
    Rebuild(limits);
    SetUp();
    CacheCalls(1, 10, 900);
    for (int i = 0; i < 5; ++i) {
        Join(3, "r");
        Send(3, Msg(ToRelay::LeaveRoom));
    }
    // Traffic counts from the whole record, so the earlier visits must be wiped first. Had their
    // replays lived on, more than two calls would come at once or per tick.
    out[3].clear();
    Join(3, "r");
    EXPECT_EQ(Traffic(3).size(), 2u);
    core().Tick(now);
    EXPECT_EQ(Traffic(3).size(), 4u);
    EXPECT_EQ(Traffic(3).front(), "Call0@1001");
}

TEST_F(RoomRulesTest, AJoinerThatFallsTooFarBehindIsDropped) {
    relay::CoreLimits limits;
    limits.replayBytesPerTick = 1000;
    limits.maxBacklogBytes = 5000;
    Rebuild(limits);
    SetUp();
    CacheCalls(1, 4, 900);
    Join(3, "r");
    CacheCalls(1, 4, 900); // live, queued behind the replay
    // The join sent one call, so three wait (about 2760 bytes) with four live ones behind them
    // (about 3680). One more slice still leaves some 5500, over the 5000 allowed.
    core().Tick(now);
    EXPECT_EQ(core().TakeDropped(), (std::vector<relay::ClientId>{3}));
    EXPECT_EQ(room().members.size(), 2u);
}

TEST_F(RoomRulesTest, RefusalsAreAnsweredAtABoundedRate) {
    for (int i = 0; i < 100; ++i)
        SendRaw(3, {0xEE});
    EXPECT_EQ(Count(3, FromRelay::Refused), 20);
    EXPECT_EQ(LastRefusal(3), (Refusal{static_cast<ToRelay>(0xEE), Failure::Malformed}));
    now += 1.0;
    SetRoom(3, false, false);
    // The pause earns at least one more answer. SetRoom from outside is refused but well formed,
    // so malformed stays at 100.
    EXPECT_EQ(Count(3, FromRelay::Refused), 21);
    EXPECT_EQ(core().counters().malformed, 100u);
}

} // namespace
