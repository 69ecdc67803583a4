// Two game processes and a real relay process: they meet in the lobby, load the duel
// together, see each other, hit each other, and both find their way back when the relay dies.
#include "core/InventoryController.hpp"
#include "core/Wallet.hpp"
#include "online/DuelShooting.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/realtime/Realtime.hpp"
#include "support/GameProcess.hpp"
#include "support/Harness.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using testing_support::GameProcess;

} // namespace

// One of the two games: quick game, the duel against the other with shots until hits land
// on both sides, then the relay goes away.
// Run only by the test below, as a process of its own, paced by the wall clock as
// --headless --realtime runs are.
TEST(OnlineEndToEnd, DISABLED_Player) {
    const char* address = std::getenv(GameProcess::kRelayVariable);
    ASSERT_NE(address, nullptr);
    testing_support::Harness h;
    engine::Config::Set(engine::Realtime::kRelaySetting, address);
    h.Start("Lobby");
    const int coins = Wallet::Coins();
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return engine::Realtime::InLobby(); }, 10s));
    h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return engine::Realtime::InRoom(); }, 10s));
    GameProcess::Mark("inroom");
    ASSERT_TRUE(GameProcess::Paced(
        h, [&] { return h.activeScene() == "MultiMain"; }, 12s));
    ASSERT_FALSE(InventoryController::instance()->multiPlayWithBot);
    ASSERT_TRUE(GameProcess::Paced(
        h,
        [] {
            const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
            return duel && duel->enemy && duel->enemy->activeSelf() && duel->enemyNameText &&
                   !duel->enemyNameText->text.empty();
        },
        10s));
    GameProcess::Mark("met");
    // Shoot at the opponent until a hit lands here, and wait for the opponent's to land too.
    auto landed = [] {
        const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
        return duel && (duel->enemyHealth < 100 || duel->playerScore > 0);
    };
    auto taken = [] {
        const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
        return duel && (duel->playerHealth < 100 || duel->enemyScore > 0);
    };
    ASSERT_TRUE(GameProcess::Paced(
        h,
        [&] {
            if (!landed()) online_test::Shoot(h);
            return landed() && taken();
        },
        25s));
    GameProcess::Mark("shot");
    ASSERT_TRUE(GameProcess::Paced(
        h, [&] { return h.activeScene() == "Lobby"; }, 15s));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(h.errorCount(), 0);
    GameProcess::Mark("back");
}

TEST(OnlineEndToEnd, TwoGamesMeetShootEachOtherAndGoBackToTheLobbyWhenTheRelayDies) {
    testing_support::RelayProcess relay(QF_RELAY_EXE);
    ASSERT_NE(relay.port(), 0);
    GameProcess a("OnlineEndToEnd.DISABLED_Player", relay.port(), "a");
    ASSERT_TRUE(a.WaitFor("inroom", 15s)) << a.Output();
    GameProcess b("OnlineEndToEnd.DISABLED_Player", relay.port(), "b");
    const bool met = a.WaitFor("met", 30s) && b.WaitFor("met", 30s);
    const bool shot = met && a.WaitFor("shot", 30s) && b.WaitFor("shot", 30s);
    relay.Kill();
    const int aStatus = a.Reap(20s);
    const int bStatus = b.Reap(20s);
    EXPECT_TRUE(met);
    EXPECT_TRUE(shot);
    EXPECT_EQ(aStatus, 0) << a.Output();
    EXPECT_EQ(bStatus, 0) << b.Output();
    EXPECT_TRUE(a.Reached("back"));
    EXPECT_TRUE(b.Reached("back"));
}
