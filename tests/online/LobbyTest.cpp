/*
 * Plays the lobby scene against a local relay and checks how a quick game ends: in a duel with a
 * bot, in a duel with a person, or back in the lobby. The fixture has the game in the relay's
 * lobby before each body runs. A test then acts through buttons, lobby fields or a bare peer, and
 * waits with Until, which steps the game and services the fixture's peer together. Stepping with h
 * alone leaves that peer unserved. Results are read back from the scene, Realtime and the
 * inventory.
 */
#include "online/LobyPhoton.hpp"
#include "online/OnlineFixture.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/InputField.hpp"

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

using engine::Realtime;
using online_test::OnlineFixture;

namespace {

// The component is looked up again on each call, so after a scene reload the caller gets the
// present one. The result is dereferenced unchecked: call this only while the lobby is loaded.
LobyPhoton& Lobby() {
    return *engine::FindObjectOfType<LobyPhoton>();
}

// Only presses the button. Being in a room comes later, so callers that need one wait for
// InRoom().
void QuickGame(testing_support::Harness& h) {
    h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
}

} // namespace

TEST_F(OnlineFixture, FirstQuickGameDrawsAPlayerNameThatStays) {
    QuickGame(h);
    // Read with no step after the press, so the name must already be stored when the handler
    // returns.
    const std::string name = SettingsStore::GetString(LobyPhoton::kMultiPlayerNameKey, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("Player_([0-9]{4})"))) << name;
    const int n = std::stoi(m[1]);
    // The pattern alone would take 0000 to 9999; these bounds also refuse Player_0999 and
    // Player_9999.
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 9998);
    // Leave as a player does, then come back.
    h.Press("Canvas/ButtonHome");
    h.Step();
    ASSERT_EQ(h.activeScene(), "MainMenu");
    h.LoadScene("Lobby");
    h.Step();
    ASSERT_EQ(h.activeScene(), "Lobby");
    // The reloaded scene has to fill its field from the stored name and not draw another one.
    EXPECT_EQ(Lobby().userNameIField->text(), name);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(OnlineFixture, AloneInAQuickRoomTheBotTakesTheSeatAfterItsTime) {
    QuickGame(h);
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->visible);
    EXPECT_TRUE(room->open);
    EXPECT_EQ(room->maxPlayers, 2);
    EXPECT_TRUE(Realtime::IsMasterClient());

    // With a single name in the pool both outcomes can be told apart below: the bot takes "Last"
    // and empties the pool, or it is called Player_ and four digits and the name stays.
    Inventory().multiAvailableBotNames = {"Last"};
    LobyPhoton& lobby = Lobby();
    lobby.randomBotTime = 17.3f;
    // Restarts the wait at the present game time, so the seconds spent entering the room don't
    // count.
    lobby.joinRoomTime = engine::Time::time();
    const float start = lobby.joinRoomTime;
    // Counts game time, not wall-clock time. At 17.2 s the bot must still be absent; the 0.2 s run
    // afterwards goes past 17.3 s, where it must have come.
    while (engine::Time::time() - start < 17.2f)
        h.Step();
    EXPECT_EQ(h.activeScene(), "Lobby");
    EXPECT_FALSE(Inventory().multiPlayWithBot);
    h.RunFor(0.2);
    ASSERT_EQ(h.activeScene(), "MultiMain");
    EXPECT_TRUE(Inventory().multiPlayWithBot);
    ASSERT_NE(Realtime::CurrentRoom(), nullptr);
    EXPECT_FALSE(Realtime::CurrentRoom()->open);
    const std::string& bot = Inventory().multiEnemyName;
    const bool renamed = std::regex_match(bot, std::regex("Player_[0-9]{4}"));
    EXPECT_TRUE(bot == "Last" || renamed) << bot;
    EXPECT_EQ(Inventory().multiAvailableBotNames.size(), renamed ? 1u : 0u);
    const auto& items = Inventory().multiBotItems;
    ASSERT_EQ(items.size(), 5u);
    // Exclusive upper bounds, one for each slot: the fourth item may be 0 or 1, the fifth 0 to 2.
    const int bounds[] = {6, 6, 6, 2, 3};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_GE(items[i], 0);
        EXPECT_LT(items[i], bounds[i]);
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(OnlineFixture, TheMasterAgreesALoadTimeClosesTheRoomAndBothLoadTogether) {
    // Left over from a bot duel before: the synchronized load is a duel with a person.
    Inventory().multiPlayWithBot = true;
    QuickGame(h);
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    ConnectPeer();
    peer.client.JoinLobby();
    // The random join needs a listed room, so the peer waits until the relay has told it of the
    // game's.
    ASSERT_TRUE(Until([&] { return peer.client.inLobby() && peer.client.listedRooms() == 1; }));
    ASSERT_TRUE(peer.client.JoinRandomRoom());
    ASSERT_TRUE(Until([&] { return peer.LastCall("SetSyncLoadTime") != nullptr; }));
    const auto* sync = peer.LastCall("SetSyncLoadTime");
    ASSERT_EQ(sync->view, LobyPhoton::kLobbyViewId);
    // get_if gives null for another kind of value, which ends the test with a failed assertion
    // instead of an exception.
    const double* at = std::get_if<double>(&sync->args.at(0));
    ASSERT_NE(at, nullptr);
    // The load is set two seconds ahead on the relay's clock. If the peer reads 100.0, anything
    // from 101.75 to 102.25 passes, which leaves room for delivery and stepping.
    EXPECT_NEAR(*at, peer.client.serverTime() + 2.0, 0.25);
    EXPECT_EQ(Lobby().syncLoadTime, *at);
    ASSERT_TRUE(Until([&] { return !peer.client.room().open; }));

    // Stops just short of the agreed moment to show that the game has not loaded early.
    ASSERT_TRUE(Until([] { return Realtime::Time() >= Lobby().syncLoadTime - 0.05; }));
    EXPECT_EQ(h.activeScene(), "Lobby");
    ASSERT_TRUE(Until([&] { return h.activeScene() == "MultiMain"; }));
    EXPECT_GE(Realtime::Time(), *at);
    EXPECT_FALSE(Realtime::IsMessageQueueRunning());
    EXPECT_EQ(Realtime::SerializationRate(), 40);
    EXPECT_FALSE(Inventory().multiPlayWithBot);
    EXPECT_EQ(h.errorCount(), 0);
}

// The first joiner takes the master's load time and leaves: the next joiner must get only
// the new one, not the old one from the room's cache.
TEST_F(OnlineFixture, TheNextJoinerAfterALeaverGetsOnlyTheNewLoadTime) {
    QuickGame(h);
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    ConnectPeer("Leaver");
    peer.client.JoinLobby();
    ASSERT_TRUE(Until([&] { return peer.client.inLobby() && peer.client.listedRooms() == 1; }));
    ASSERT_TRUE(peer.client.JoinRandomRoom());
    ASSERT_TRUE(Until([&] { return peer.LastCall("SetSyncLoadTime") != nullptr; }));
    const double stale = std::get<double>(peer.LastCall("SetSyncLoadTime")->args.at(0));
    peer.client.LeaveRoom();
    // Waits for both sides: the peer has left, and the game sees an empty room that is open again.
    // A closed room could not take the next joiner.
    ASSERT_TRUE(Until([&] {
        const engine::RealtimeRoom* room = Realtime::CurrentRoom();
        return peer.left == 1 && room && room->open && Realtime::OtherPlayersCount() == 0;
    }));

    // A new peer starts with no recorded calls, so whatever it holds later came from this join.
    // Until services only the fixture's peer, hence the wrapper below.
    testing_support::RelayPeer next;
    ASSERT_TRUE(next.client.Connect("127.0.0.1", relay.port(), "1.5.3", "Next"));
    auto serve = [&](const std::function<bool()>& done) {
        return Until([&] {
            next.client.Service();
            return done();
        });
    };
    ASSERT_TRUE(serve([&] { return next.client.isConnectedAndReady(); }));
    next.client.JoinLobby();
    ASSERT_TRUE(serve([&] { return next.client.inLobby() && next.client.listedRooms() == 1; }));
    ASSERT_TRUE(next.client.JoinRandomRoom());
    ASSERT_TRUE(serve([&] { return !next.calls.empty(); }));
    // Looks at the first call, not the last: a cached old time would arrive ahead of the new one,
    // and the last call would hide it.
    ASSERT_EQ(next.calls.front().method, "SetSyncLoadTime");
    const double first = std::get<double>(next.calls.front().args.at(0));
    EXPECT_NE(first, stale);
    EXPECT_EQ(first, Lobby().syncLoadTime);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(OnlineFixture, AJoinerWaitsForTheMastersTimeAndForgetsItWhenTheMasterLeaves) {
    ConnectPeer();
    ASSERT_TRUE(peer.client.CreateRoom("", true, 2));
    ASSERT_TRUE(Until([&] { return peer.client.inRoom(); }));
    // The game must know of the peer's room before the press; with none listed it would open its
    // own and be the master.
    ASSERT_TRUE(Until([] { return Realtime::CountOfRooms() == 1; }));
    QuickGame(h);
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    EXPECT_FALSE(Realtime::IsMasterClient());
    // Far enough ahead for the peer to leave before the load is due.
    const double later = peer.client.serverTime() + 4.5;
    std::vector<engine::NetValue> args{later};
    peer.client.SendRpc(LobyPhoton::kLobbyViewId, "SetSyncLoadTime", true, args);
    // Zero means that no load time is agreed, both here and after the master has left.
    ASSERT_TRUE(Until([] { return Lobby().syncLoadTime != 0.0; }));
    EXPECT_EQ(Lobby().syncLoadTime, later);

    peer.client.LeaveRoom();
    ASSERT_TRUE(Until([] { return Realtime::IsMasterClient(); }));
    EXPECT_EQ(Lobby().syncLoadTime, 0.0);
    EXPECT_EQ(h.activeScene(), "Lobby");
    ASSERT_NE(Realtime::CurrentRoom(), nullptr);
    EXPECT_TRUE(Realtime::CurrentRoom()->open);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(OnlineFixture, AJoinerWithoutALoadTimeLeavesAfterAFewSeconds) {
    ConnectPeer();
    ASSERT_TRUE(peer.client.CreateRoom("silent", true, 2));
    ASSERT_TRUE(Until([] { return Realtime::CountOfRooms() == 1; }));
    QuickGame(h);
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    const float joined = engine::Time::time();
    // The leaving is seen from the peer's side. The peer never sends a load time, so only the
    // game's own wait can end its stay.
    ASSERT_TRUE(Until([&] { return peer.othersLeft == 1; }));
    EXPECT_GE(engine::Time::time() - joined, LobyPhoton::kLoadTimeWaitSeconds);
    EXPECT_EQ(h.activeScene(), "Lobby");
    EXPECT_EQ(h.errorCount(), 0);
}

// The room listed a moment ago is closed when the random join reaches the relay: the game
// opens a room of its own and waits there as the master.
TEST_F(OnlineFixture, AFailedRandomJoinOpensThePlayersOwnRoom) {
    ConnectPeer();
    ASSERT_TRUE(peer.client.CreateRoom("taken", true, 2));
    ASSERT_TRUE(Until([] { return Realtime::CountOfRooms() == 1; }));
    peer.client.SetRoomFlags(false, true);
    testing_support::RelayPeer watcher;
    ASSERT_TRUE(watcher.client.Connect("127.0.0.1", relay.port(), "1.5.3", "Watcher"));
    // ServeUntil runs the two peers without stepping the game, whose room list therefore stays out
    // of date. Until would step it and spoil the case.
    ASSERT_TRUE(testing_support::ServeUntil({&peer, &watcher},
                                            [&] { return watcher.client.isConnectedAndReady(); }));
    watcher.client.JoinLobby();
    ASSERT_TRUE(testing_support::ServeUntil({&peer, &watcher}, [&] {
        return watcher.client.inLobby() && watcher.client.listedRooms() == 0;
    }));
    // The game has not heard of the closing yet when the button's handler runs.
    ASSERT_EQ(Realtime::CountOfRooms(), 1);
    // Called directly, so that no step comes between the check of the old list and the join.
    Lobby().ButtonCreateOrJoinRoom();
    ASSERT_TRUE(Until([&] { return Realtime::InRoom(); }));
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room->name, "taken");
    EXPECT_TRUE(room->visible);
    EXPECT_TRUE(Realtime::IsMasterClient());
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(OnlineFixture, AHiddenRoomNeverGetsABot) {
    LobyPhoton& lobby = Lobby();
    ASSERT_TRUE(Realtime::CreateRoom("invite", false, 2));
    ASSERT_TRUE(Until([] { return Realtime::InRoom(); }));
    lobby.randomBotTime = 15.0f;
    // Runs ten seconds past the bot's time, so a bot that was merely late would show as well.
    h.RunFor(25.0);
    EXPECT_EQ(h.activeScene(), "Lobby");
    EXPECT_FALSE(Inventory().multiPlayWithBot);
}

TEST_F(OnlineFixture, HomeLeavesTheServiceForTheMainMenu) {
    h.Press("Canvas/ButtonHome");
    h.Step();
    EXPECT_EQ(h.activeScene(), "MainMenu");
    EXPECT_FALSE(Realtime::IsConnected());
}

// What a game left alone in the lobby of a real relay lives through at wall-clock pace (as
// --headless --realtime runs): the bot after 15 to 20 s, then the bot's arrows.
TEST_F(OnlineFixture, AtWallClockPaceTheBotComesAndKillsAnIdlePlayer) {
    // Steps the game about 60 times a second until done() holds, or returns false at the limit.
    // The condition is tested before the clock, so one already met costs no step.
    auto paced = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        auto next = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h.Step();
            // The next step is due a fixed time after the last due time, not after now. A slow
            // step is thus caught up, since sleep_until returns at once for a moment already past.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    const int deaths = SettingsStore::GetInt("MultiTotalDeaths", 0);
    QuickGame(h);
    ASSERT_TRUE(paced([] { return Realtime::InRoom(); }, std::chrono::seconds(5)));
    const auto joined = std::chrono::steady_clock::now();
    ASSERT_TRUE(paced([&] { return h.activeScene() == "MultiMain"; }, std::chrono::seconds(21)));
    const auto waited = std::chrono::steady_clock::now() - joined;
    // A little wider than 15 to 20 s on both sides, because the room and the scene change are
    // noticed only between steps.
    EXPECT_GE(waited, std::chrono::milliseconds(14900));
    EXPECT_LE(waited, std::chrono::milliseconds(20500));
    EXPECT_TRUE(Inventory().multiPlayWithBot);
    ASSERT_TRUE(paced([] { return SettingsStore::GetInt("MultiTotalDeaths", 0) > 0; },
                      std::chrono::seconds(60)));
    EXPECT_EQ(SettingsStore::GetInt("MultiTotalDeaths", 0), deaths + 1);
    EXPECT_EQ(h.errorCount(), 0);
}
