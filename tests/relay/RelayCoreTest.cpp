/*
 * Drives a relay core through the fixture's client messages and checks what comes back: random and
 * named joins, replay of a room's cache to late joiners, ownership of views, passing on the master
 * role, lobby counts, silent clients and malformed packets. A test greets clients, has them act,
 * then reads the packets kept per client or the core's counters. Rooms made with Create hold two
 * unless a larger size is passed, so seat counts matter when clients are added.
 */
#include "relay/RelayFixture.hpp"

using relay::FromRelay;
using relay::ToRelay;

TEST_F(RelayFixture, JoinRandomSeatsExactlyOneOfManyJoinersInARoomOfTwo) {
    Greet(1);
    Create(1, "");
    // Create's default size of two leaves one free seat beside the creator. Five joiners ask in
    // turn: one takes the seat, and the other four get RandomFailed instead of a new room.
    for (relay::ClientId c = 2; c <= 6; ++c) {
        Greet(c);
        Send(c, Msg(ToRelay::JoinRandom));
    }
    int joined = 0, failed = 0;
    for (relay::ClientId c = 2; c <= 6; ++c) {
        joined += Count(c, FromRelay::Joined);
        failed += Count(c, FromRelay::RandomFailed);
    }
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(failed, 4);
    ASSERT_EQ(core().roomCount(), 1u);
    EXPECT_EQ(core().FindRoom("room-000001")->members.size(), 2u);
    EXPECT_EQ(Count(1, FromRelay::PlayerJoined), 1);
}

TEST_F(RelayFixture, JoinRandomSkipsClosedHiddenFullAndOtherVersionRooms) {
    Greet(1);
    Create(1, "closed");
    // The payload is open, then visible: 0 and 1 shut the room but leave it listed, so being
    // closed is the one thing that keeps client 4 out of it.
    Send(1, [] {
        relay::Writer w = Msg(ToRelay::SetRoom);
        w.U8(0);
        w.U8(1);
        return w;
    }());
    Greet(2);
    Create(2, "hidden", false);
    Greet(3, "9.9");
    Create(3, "other");
    Greet(4);
    Send(4, Msg(ToRelay::JoinRandom));
    EXPECT_EQ(Kinds(4).back(), FromRelay::RandomFailed);
    Greet(5);
    Create(5, "open");
    Send(4, Msg(ToRelay::JoinRandom));
    EXPECT_EQ(Kinds(4).back(), FromRelay::Joined);
    EXPECT_EQ(core().FindRoom("open")->members.size(), 2u);
}

TEST_F(RelayFixture, JoinerGetsTheCachedCreationsAndBufferedCallsInOrderBeforeLiveTraffic) {
    Greet(1);
    Create(1, "r", true, 3);
    Instantiate(1, 1001, "MultiSerializer");
    Rpc(1, 1001, "CurrentItems", true, {std::vector<std::int32_t>{1, 2, 3, 4, 5}});
    Rpc(1, 1001, "Live", false);
    Stream(1, 1001, {std::uint8_t{3}});
    Rpc(1, 1, "SetSyncLoadTime", true, {12.5});
    Instantiate(1, 1002, "arrow");
    Rpc(1, 1002, "ArrowThrown", true);
    Greet(2);
    Join(2, "r");
    Rpc(1, 1001, "After", false);
    // Entries are replayed in the order they were sent, not grouped by view: the call on view 1
    // stays between the two creations. Live is unbuffered and the stream is not kept, so neither
    // reaches client 2.
    EXPECT_EQ(Traffic(2),
              (std::vector<std::string>{"new 1001", "CurrentItems@1001", "SetSyncLoadTime@1",
                                        "new 1002", "ArrowThrown@1002", "After@1001"}));
    const auto kinds = Kinds(2);
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[1], FromRelay::Joined); // after the welcome, before any cached entry
}

TEST_F(RelayFixture, DestroyedObjectsAndLeavingPlayersLeaveNothingInTheCache) {
    Greet(1);
    Create(1, "r", true, 4);
    Greet(2);
    Join(2, "r");
    Instantiate(1, 1001, "MultiSerializer");
    Rpc(1, 1001, "SetEnemyName", true, {std::string("Ana")});
    Instantiate(1, 1002, "MultiSerializer");
    Rpc(1, 1002, "PosAndNameReqReceived", true);
    // Takes the creation of 1001 and the buffered SetEnemyName on it out of the cache, while 1002
    // and its call stay.
    Destroy(1, 1001);
    Instantiate(2, 2001, "MultiSerializer");
    // Client 2 is not the master, so this buffered call on a scene view is refused and does not
    // enter the cache. Its object 2001 does, and goes when client 2 leaves.
    Rpc(2, 1, "SetSyncLoadTime", true, {3.0});
    Send(2, Msg(ToRelay::LeaveRoom));
    Greet(3);
    Join(3, "r");
    EXPECT_EQ(Traffic(3), (std::vector<std::string>{"new 1002", "PosAndNameReqReceived@1002"}));
}

TEST_F(RelayFixture, RemovingBufferedCallsDropsTheSendersCallsOnThatViewOnly) {
    Greet(1);
    Create(1, "r", true, 4);
    Greet(2);
    Join(2, "r");
    Rpc(1, 1, "SetSyncLoadTime", true, {3.0});
    Instantiate(1, 1001, "MultiSerializer");
    Rpc(1, 1001, "SetEnemyName", true, {std::string("Ana")});
    Rpc(1, 1002, "Kept", true);
    // Clears one scene view and one owned view. The creation of 1001 survives, as only calls are
    // removed, and so does the call on 1002.
    for (const std::uint32_t view : {1u, 1001u}) {
        relay::Writer w = Msg(ToRelay::RemoveRpcs);
        w.U32(view);
        Send(1, w);
    }
    Greet(3);
    Join(3, "r");
    EXPECT_EQ(Traffic(3), (std::vector<std::string>{"new 1001", "Kept@1002"}));
}

TEST_F(RelayFixture, OnlyTheOwnerMayCallStreamOrDestroyAnObject) {
    Greet(1);
    Create(1, "r");
    Greet(2);
    Join(2, "r");
    Instantiate(1, 1001, "MultiSerializer");
    // A baseline for the four messages that follow. Each touches a view in actor 1's range, 1001
    // or 1005, and each must add one refusal.
    const auto before = core().counters().refused;
    Rpc(2, 1001, "PlayerKilled", true);
    Stream(2, 1001, {std::uint8_t{4}});
    Destroy(2, 1001);
    Instantiate(2, 1005, "MultiSerializer");
    EXPECT_EQ(core().counters().refused, before + 4);
    // Also shows that a sender gets no echo: client 1's own Instantiate is not in its traffic.
    EXPECT_TRUE(Traffic(1).empty());
    Rpc(2, 1, "Wave", false); // a scene view: any member, when not buffered
    Rpc(2, 2001, "Mine", false);
    EXPECT_EQ(Traffic(1), (std::vector<std::string>{"Wave@1", "Mine@2001"}));
    Greet(3);
    Rpc(3, 1, "Outsider", false); // not in the room
    EXPECT_EQ(Traffic(1).size(), 2u);
}

TEST_F(RelayFixture, StreamsTravelUnreliablyAndAreNeverCached) {
    Greet(1);
    Create(1, "r", true, 3);
    Greet(2);
    Join(2, "r");
    Instantiate(1, 1001, "MultiSerializer");
    Stream(1, 1001, {std::uint8_t{2}});
    ASSERT_EQ(out[2].back().kind, FromRelay::Stream);
    EXPECT_EQ(out[2].back().delivery, relay::Delivery::Unreliable);
    Greet(3);
    Join(3, "r");
    EXPECT_EQ(Traffic(3), (std::vector<std::string>{"new 1001"}));
}

TEST_F(RelayFixture, MasterPassesToTheNextPlayerWhenTheMasterLeaves) {
    Greet(1);
    Create(1, "r", true, 3);
    Greet(2);
    Join(2, "r");
    Greet(3);
    Join(3, "r");
    core().Disconnect(1, now);
    // ActorOf reads the number out of client 2's own Joined packet, so the test need not assume
    // how actors are numbered.
    EXPECT_EQ(core().FindRoom("r")->masterActor, ActorOf(2));
    EXPECT_EQ(Count(3, FromRelay::PlayerLeft), 1);
    EXPECT_EQ(Count(3, FromRelay::MasterChanged), 1);
    core().Disconnect(2, now);
    core().Disconnect(3, now);
    EXPECT_EQ(core().roomCount(), 0u);
}

TEST_F(RelayFixture, JoinByNameReportsWhyItFailed) {
    Greet(1);
    Create(1, "r");
    Greet(2);
    Join(2, "nowhere");
    // Client 3 tries while a seat is still free, so a full room cannot be the reason for its
    // failure. Client 4 then takes the last seat.
    Greet(3, "2.0");
    Join(3, "r");
    Greet(4);
    Join(4, "r");
    Greet(5);
    Join(5, "r"); // full now
    Create(1, "second");
    Create(5, "r");
    // Reads the byte after the kind in the last packet a client got, so for client 5 it is the
    // answer to Create, not to the join before it.
    auto reason = [this](relay::ClientId c) {
        relay::Reader in(out[c].back().bytes);
        in.U8();
        return static_cast<relay::Failure>(in.U8());
    };
    EXPECT_EQ(reason(2), relay::Failure::Missing);
    EXPECT_EQ(reason(3), relay::Failure::OtherVersion);
    EXPECT_EQ(Kinds(4).back(), FromRelay::Joined);
    EXPECT_EQ(reason(5), relay::Failure::NameTaken);
    EXPECT_EQ(reason(1), relay::Failure::AlreadyInRoom);
}

TEST_F(RelayFixture, LobbyHearsTheCountOfJoinableRoomsOfItsVersion) {
    Greet(1);
    Send(1, Msg(ToRelay::JoinLobby));
    Greet(9, "0.1");
    Send(9, Msg(ToRelay::JoinLobby));
    // JoinLobby is answered with a list before any Tick. LastRoomList gives 9999 when no list
    // came, so 0 here proves that one did.
    EXPECT_EQ(LastRoomList(1), 0u);
    Greet(2);
    Create(2, "r");
    core().Tick(now);
    EXPECT_EQ(LastRoomList(1), 1u);
    relay::Writer close = Msg(ToRelay::SetRoom);
    close.U8(0);
    close.U8(1);
    Send(2, close);
    core().Tick(now);
    EXPECT_EQ(LastRoomList(1), 0u);
    EXPECT_EQ(LastRoomList(9), 0u);
    EXPECT_EQ(Count(9, FromRelay::RoomList), 1); // nothing changed for its version
}

TEST_F(RelayFixture, SilentClientsAreDroppedAndTheirRoomHearsIt) {
    Greet(1);
    Create(1, "r");
    Greet(2);
    Join(2, "r");
    now = 8.0;
    relay::Writer ping = Msg(ToRelay::Ping);
    ping.F64(8.0);
    // By the Tick at 10.5 client 1 has been silent for 10.5 and client 2, thanks to this ping, for
    // 2.5. The limit lies between the two.
    Send(2, ping);
    now = 10.5;
    core().Tick(now);
    EXPECT_EQ(core().TakeDropped(), (std::vector<relay::ClientId>{1}));
    EXPECT_EQ(Count(2, FromRelay::PlayerLeft), 1);
    EXPECT_EQ(core().FindRoom("r")->masterActor, ActorOf(2));
    EXPECT_EQ(core().sessionCount(), 1u);
}

// Packets that must be dropped whole, each followed by a check that the session still works.
TEST_F(RelayFixture, MalformedPacketsAreDroppedAndTheSessionGoesOn) {
    Greet(1);
    Create(1, "r");
    Greet(2);
    Join(2, "r");
    Instantiate(1, 1001, "MultiSerializer");
    // The valid start of a call: view, method and no flags. The cases below add a value count and
    // values, so each breaks in the argument part and not before.
    auto rpcHead = [] {
        relay::Writer w = Msg(ToRelay::Rpc);
        w.U32(1001);
        w.Str("CurrentItems");
        w.U8(0);
        return w;
    };
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});                                                    // empty
    bad.push_back({0xEE, 1, 2, 3});                                       // unknown kind
    bad.push_back({static_cast<std::uint8_t>(ToRelay::Rpc), 0xE9, 0x03}); // truncated view
    {
        relay::Writer w = rpcHead();
        w.U8(1);
        w.U8(static_cast<std::uint8_t>(relay::ValueTag::IntArray));
        w.U16(5); // five ints promised, none there
        bad.push_back(w.Take());
    }
    {
        relay::Writer w = rpcHead();
        w.U8(1);
        w.U8(0x7F); // no such value tag
        bad.push_back(w.Take());
    }
    {
        relay::Writer w = rpcHead();
        // Count and content agree, as the loop writes kMaxValues + 1 values; the limit alone is
        // broken.
        w.U8(static_cast<std::uint8_t>(relay::kMaxValues + 1));
        for (std::size_t i = 0; i <= relay::kMaxValues; ++i)
            w.Val(true);
        bad.push_back(w.Take());
    }
    {
        relay::Writer w = rpcHead();
        w.U8(1);
        w.Val(std::string(relay::kMaxStringValue + 1, 'x'));
        bad.push_back(w.Take());
    }
    {
        relay::Writer w = rpcHead();
        w.U8(1);
        w.Val(std::string("\xC0\xAF")); // overlong: not UTF-8
        bad.push_back(w.Take());
    }
    {
        relay::Writer w = rpcHead();
        w.U8(0);
        w.U8(0); // trailing byte
        bad.push_back(w.Take());
    }
    // One byte over the limit. The fill makes the first byte a known kind, so an unknown kind
    // cannot be the cause.
    bad.push_back(std::vector<std::uint8_t>(relay::kMaxPacket + 1,
                                            static_cast<std::uint8_t>(ToRelay::Stream)));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        const auto malformed = core().counters().malformed;
        const auto sent = Traffic(2).size();
        SendRaw(1, bad[i]);
        EXPECT_EQ(core().counters().malformed, malformed + 1);
        EXPECT_EQ(Traffic(2).size(), sent);
    }
    Rpc(1, 1001, "StillHere", false);
    EXPECT_EQ(Traffic(2).back(), "StillHere@1001");
}

TEST_F(RelayFixture, NothingButHelloCountsBeforeTheGreeting) {
    // Connect without Greet leaves the session open but ungreeted. Both requests are answered with
    // Refused, not CreateFailed or RandomFailed, and no room is made.
    ASSERT_TRUE(core().Connect(1, now));
    Create(1, "r");
    Send(1, Msg(ToRelay::JoinRandom));
    EXPECT_EQ(Kinds(1), (std::vector<FromRelay>{FromRelay::Refused, FromRelay::Refused}));
    EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::JoinRandom, relay::Failure::NotReady}));
    EXPECT_EQ(core().roomCount(), 0u);
}
