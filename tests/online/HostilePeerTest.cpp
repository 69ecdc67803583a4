// A modified client against a real relay and a real game process: what it sends may not
// crash the game, create what the duel does not create for a peer, or hold the player.
#include "core/InventoryController.hpp"
#include "online/BotArrowMovement.hpp"
#include "online/BotController.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Object.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/realtime/Realtime.hpp"
#include "relay/Protocol.hpp"
#include "support/GameProcess.hpp"
#include "support/Harness.hpp"
#include "support/RelayPeer.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::NetValue;
using engine::Realtime;
using testing_support::GameProcess;
using testing_support::RelayPeer;
using namespace std::chrono_literals;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr const char* kVersion = "1.5.3";

// The game's side: opens the lobby on the relay, starts a quick game (the bot comes after
// kBotSeconds alone) and marks what it lives through.
constexpr float kBotSeconds = 8.0f;

// Its ASSERTs leave only this function, so after a failure the calling test goes on and fails at
// its next wait.
void OpenLobby(testing_support::Harness& h) {
    const char* address = std::getenv(GameProcess::kRelayVariable);
    ASSERT_NE(address, nullptr);
    engine::Config::Set(Realtime::kRelaySetting, address);
    h.Start("Lobby");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return Realtime::InLobby(); }, 10s));
    // Set after the scene has loaded, because the component does not exist before, and ahead of
    // the button press that starts the quick game.
    engine::FindObjectOfType<LobyPhoton>()->randomBotTime = kBotSeconds;
    h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return Realtime::InRoom(); }, 10s));
    // Tells the parent process which side opened the room. The tests wait for "master" before
    // sending their peer in, or check for "joiner" when the peer was there first.
    GameProcess::Mark(Realtime::IsMasterClient() ? "master" : "joiner");
}

bool Finite(engine::Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The peer's objects on this client.
int PeerCopies() {
    // Views that belong to the scene are left out, since no peer created them. What remains with
    // another owner was created on a peer's word.
    int n = 0;
    for (const auto* view : engine::FindObjectsOfType<engine::NetworkView>())
        if (!view->isSceneView() && view->ownerActor() != Realtime::LocalActor()) ++n;
    return n;
}

// The peer's side of a test: a relay client that sends whatever it is told, without the checks a
// game would make. Nothing moves on its connection except inside Serve, so each wait must go
// through it.
struct Hostile {
    RelayPeer peer;
    std::uint32_t next = 0;

    bool Connect(std::uint16_t port) {
        return peer.client.Connect("127.0.0.1", port, kVersion, "Mallory") &&
               Serve([&] { return peer.client.isConnectedAndReady(); });
    }
    bool Serve(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        return testing_support::ServeUntil({&peer}, done, limit);
    }
    // Waits until a room is listed before asking for a random one. Any room will do, as the test's
    // own relay holds only the game's.
    bool JoinTheGamesRoom() {
        peer.client.JoinLobby();
        if (!Serve([&] { return peer.client.inLobby() && peer.client.listedRooms() >= 1; }))
            return false;
        return peer.client.JoinRandomRoom() && Serve([&] { return peer.client.inRoom(); });
    }
    // Takes a fresh id on each call, even for objects the game is expected to refuse, so a refused
    // one never shares its id with a good one. The id comes back whether or not the game accepts
    // the object.
    std::uint32_t Create(const std::string& name, relay::Vec3f at, relay::Quatf turn = {}) {
        const std::uint32_t view = peer.client.actor() * relay::kViewsPerActor + ++next;
        peer.client.SendInstantiate(view, name, at, turn, 0);
        return view;
    }
    void Call(std::uint32_t view, const std::string& method, std::vector<NetValue> args) {
        peer.client.SendRpc(view, method, true, args);
    }
    void LoadTimes(std::vector<double> times) {
        for (double t : times)
            Call(LobyPhoton::kLobbyViewId, "SetSyncLoadTime", {t});
    }
};

} // namespace

// Runs as a process of its own, started by the tests below. It marks how it entered the duel and
// stops there if that was with the bot; against a peer it stays until everything has been sent and
// then checks what is left of it.
TEST(HostilePeer, DISABLED_Game) {
    testing_support::Harness h;
    OpenLobby(h);
    auto inDuel = [&] { return h.activeScene() == "MultiMain"; };
    ASSERT_TRUE(GameProcess::Paced(h, inDuel, 40s));
    GameProcess::Mark(InventoryController::instance()->multiPlayWithBot ? "bot" : "duel");
    if (InventoryController::instance()->multiPlayWithBot) return;
    // The peer names itself "Done" when it has sent everything.
    ASSERT_TRUE(GameProcess::Paced(
        h,
        [] {
            const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
            return duel && duel->enemyNameText && duel->enemyNameText->text == "Done";
        },
        40s));
    // The predicate never holds: this is one more second of play, so that late effects of what was
    // sent can still show.
    GameProcess::Paced(
        h, [] { return false; }, 1s);
    const MultiGameContPhoton& duel = *MultiGameContPhoton::instance();
    EXPECT_EQ(BotController::instance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<BotArrowMovement>().empty());
    EXPECT_EQ(PeerCopies(), 2); // its serializer and one arrow
    EXPECT_TRUE(duel.enemy && duel.enemy->activeSelf());
    EXPECT_TRUE(Finite(duel.enemy->transform().position()));
    // The one valid start position sent has x = -4.5. Mirrored it is 4.5, and the shift of 0.3
    // makes 4.8; had a bad position been taken instead, the figure would stand elsewhere or
    // nowhere finite.
    EXPECT_NEAR(duel.enemy->transform().position().x, 0.3f + 4.5f, 1e-4f);
    for (const auto* view : engine::FindObjectsOfType<engine::NetworkView>())
        EXPECT_TRUE(Finite(view->transform().position())) << view->gameObject().name;
    EXPECT_FALSE(duel.isGameOver);
    // A lower bound, not an exact count. The peer sends six foreign names, four bad serializers,
    // four bad positions, one bad arrow and five bad streams, which is already twenty.
    EXPECT_GT(Realtime::RefusedCount(), 10);
    // Logged once for the peer, however much it sent.
    EXPECT_EQ(std::count_if(h.log().begin(), h.log().end(),
                            [](const std::string& l) {
                                return l.find("refused from actor") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(h.errorCount(), 0);
    GameProcess::Mark("unharmed");
}

TEST(HostilePeer, NaNInfiniteAndHugeValuesAndForeignTemplatesCreateNothingAndTheDuelGoesOn) {
    testing_support::RelayProcess relay(QF_RELAY_EXE);
    ASSERT_NE(relay.port(), 0);
    GameProcess game("HostilePeer.DISABLED_Game", relay.port(), "game");
    ASSERT_TRUE(game.WaitFor("master", 20s)) << game.Output();
    Hostile mallory;
    ASSERT_TRUE(mallory.Connect(relay.port()));
    ASSERT_TRUE(mallory.JoinTheGamesRoom());
    // A joiner's load times count for nothing, however strange.
    mallory.LoadTimes({double{kNaN}, 1e300, -1e300});
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.LastCall("SetSyncLoadTime"); }));
    // The game is master, so this is the load time it chose itself, on the relay's clock. It is
    // the reference for the wait below.
    const double t = std::get<double>(mallory.peer.LastCall("SetSyncLoadTime")->args.at(0));
    ASSERT_TRUE(game.WaitFor("duel", 20s)) << game.Output();
    // Past the game's entry wait, so that streams are read and not dropped.
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.client.serverTime() > t + 4.0; }, 30s));

    for (const char* foreign : {"Multi/BotController", "Multi/botArrowNormal", "Multi/Enemy",
                                "Multi/PlayerBow1", "Lobby", ""})
        mallory.Create(foreign, {});
    // One fault at a time: not a number, infinite, finite but far too large, and a rotation of all
    // zeros, which is no rotation. Together in one object, the first check to fail would hide the
    // others.
    mallory.Create("MultiSerializer", {kNaN, 0.0f, 0.0f});
    mallory.Create("MultiSerializer", {0.0f, kInf, 0.0f});
    mallory.Create("MultiSerializer", {0.0f, 0.0f, 1e30f});
    mallory.Create("MultiSerializer", {}, {0.0f, 0.0f, 0.0f, 0.0f});
    // The valid serializer, sent after ten refused creations and so holding the peer's eleventh
    // id. The calls that follow are addressed to it.
    const std::uint32_t serializer = mallory.Create("MultiSerializer", {});
    for (relay::Vec3f bad : {relay::Vec3f{kNaN, 0, 0}, relay::Vec3f{0, -kInf, 0},
                             relay::Vec3f{1e30f, 0, 0}, relay::Vec3f{0, 0, -1e38f}})
        mallory.Call(serializer, "SetEnemyStartPosition", {bad});
    // Sent after the bad positions, to show that refusing those does not stop a good one from
    // being taken.
    mallory.Call(serializer, "SetEnemyStartPosition", {relay::Vec3f{-4.5f, 0.5f, 0.0f}});
    mallory.Call(serializer, "CurrentItems", {std::vector<std::int32_t>{9999, -5, 7, 1, 2}});
    mallory.LoadTimes({double{kNaN}, 1e300});
    mallory.Create("Multi/arrowNormal", {kNaN, kNaN, kNaN});
    // With the serializer this makes the two copies the game expects to find. The arrow just
    // before it differs only in its position.
    const std::uint32_t arrow = mallory.Create("Multi/arrowNormal", {-5.0f, 0.5f, 0.0f});
    // Gives the game time to create the arrow, so that the streams below find an object to act on.
    mallory.Serve([] { return false; }, 300ms);
    // A stream holds position, velocity and angle in that order. Each row spoils one field and
    // leaves the other two ordinary, so each field's check is tried by itself.
    for (const std::vector<NetValue>& bad :
         std::vector<std::vector<NetValue>>{{relay::Vec2f{kNaN, 0}, relay::Vec2f{}, 10.0f},
                                            {relay::Vec2f{}, relay::Vec2f{kInf, 0}, 10.0f},
                                            {relay::Vec2f{1e30f, 0}, relay::Vec2f{}, 10.0f},
                                            {relay::Vec2f{}, relay::Vec2f{}, kNaN},
                                            {relay::Vec2f{}, relay::Vec2f{}, 1e30f}}) {
        mallory.peer.client.SendStream(arrow, bad);
        mallory.Serve([] { return false; }, 30ms);
    }
    // Must stay the last thing sent: the game takes this name as the sign that all the rest has
    // arrived and begins its checks.
    mallory.Call(serializer, "SetEnemyName", {std::string("Done")});
    // Keeps the peer connected while the game checks, as leaving would end the duel. The result is
    // dropped because the mark is tested below, where the game's output can be printed with it.
    mallory.Serve([&] { return game.Reached("unharmed"); }, 60s);
    EXPECT_EQ(game.Reap(30s), 0) << game.Output();
    EXPECT_TRUE(game.Reached("unharmed")) << game.Output();
}

TEST(HostilePeer, AJoinerThatHidesAndClosesTheRoomAndLeavesDoesNotHoldTheMaster) {
    testing_support::RelayProcess relay(QF_RELAY_EXE);
    ASSERT_NE(relay.port(), 0);
    GameProcess game("HostilePeer.DISABLED_Game", relay.port(), "game");
    ASSERT_TRUE(game.WaitFor("master", 20s)) << game.Output();
    Hostile mallory;
    ASSERT_TRUE(mallory.Connect(relay.port()));
    ASSERT_TRUE(mallory.JoinTheGamesRoom());
    // Waits until the game has sent its load time, so the peer leaves when the start is already
    // agreed and the game has to take it back.
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.LastCall("SetSyncLoadTime"); }));
    mallory.peer.client.SetRoomFlags(false, false);
    mallory.peer.client.LeaveRoom();
    // The room is listed again for the next player, and in time the bot takes the seat.
    RelayPeer next;
    ASSERT_TRUE(next.client.Connect("127.0.0.1", relay.port(), kVersion, "Next"));
    ASSERT_TRUE(testing_support::ServeUntil({&next, &mallory.peer},
                                            [&] { return next.client.isConnectedAndReady(); }));
    next.client.JoinLobby();
    // Exactly one room: the game's own, back on the list although the peer had hidden and closed
    // it.
    EXPECT_TRUE(testing_support::ServeUntil(
        {&next, &mallory.peer},
        [&] { return next.client.inLobby() && next.client.listedRooms() == 1; }, 5s));
    EXPECT_TRUE(game.WaitFor("bot", 40s)) << game.Output();
    // The game loaded its scene for the bot, never for the peer that left.
    EXPECT_FALSE(game.Reached("duel"));
    EXPECT_EQ(game.Reap(30s), 0) << game.Output();
}

TEST(HostilePeer, AMasterWithNaNOrFarLoadTimesIsLeftAndTheBotTakesOver) {
    testing_support::RelayProcess relay(QF_RELAY_EXE);
    ASSERT_NE(relay.port(), 0);
    Hostile mallory;
    ASSERT_TRUE(mallory.Connect(relay.port()));
    // The peer opens the room before the game starts, which makes it the master, the side whose
    // load times do count.
    ASSERT_TRUE(mallory.peer.client.CreateRoom("", true, 2));
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.client.inRoom(); }));
    GameProcess game("HostilePeer.DISABLED_Game", relay.port(), "game");
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.othersJoined == 1; }, 30s))
        << game.Output();
    const double now = mallory.peer.client.serverTime();
    // The first three are not usable numbers of seconds at all; the last two are ordinary ones,
    // but a minute ahead of and a minute behind the relay's clock. Since no usable time follows,
    // the game has to give up waiting by itself.
    mallory.LoadTimes({double{kNaN}, 1e300, -1e300, now + 60.0, now - 60.0});
    ASSERT_TRUE(mallory.Serve([&] { return mallory.peer.othersLeft == 1; }, 20s)) << game.Output();
    EXPECT_TRUE(game.Reached("joiner"));
    // The game opens a room of its own rather than coming back to this one.
    EXPECT_TRUE(mallory.Serve([&] { return game.Reached("bot"); }, 40s)) << game.Output();
    EXPECT_EQ(mallory.peer.othersJoined, 1);
    EXPECT_FALSE(game.Reached("duel"));
    EXPECT_EQ(game.Reap(30s), 0) << game.Output();
}
