/*
 * Plays the rounds of a duel between the game and the scripted peer: drawing and releasing the
 * bow, hits on either side, kills, the final result and the rematch. Hits the game scores are made
 * by calling the duel controller directly, while the opponent's arrive as remote calls from the
 * peer. The shooter's side decides a kill and tells the other. To reach the end quickly, tests set
 * a score to 9 and add one kill, then run 2.1 s until the result is shown.
 */
#include "core/Wallet.hpp"

#include "online/ArrowMovementPhoton.hpp"
#include "online/DuelFixture.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include <algorithm>

using online_test::DuelFixture;

namespace {

// Null when no arrow is nocked or when it lacks this component.
ArrowMovementPhoton* Nocked() {
    engine::GameObject* arrow = MultiGameContPhoton::instance()->activeArrow.get();
    return arrow ? arrow->GetComponent<ArrowMovementPhoton>() : nullptr;
}

} // namespace

TEST_F(DuelFixture, DrawingPicksPullStatesAndOnlyALateReleaseThrows) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    ASSERT_NE(Nocked(), nullptr);
    h.Touch({-4.0f, 0.0f, 0.0f});
    h.Release({-5.0f, 0.0f, 0.0f}); // within the first second: back to pull state 1 only
    EXPECT_FALSE(Nocked()->isThrown);
    EXPECT_EQ(Duel().bowState, 1);

    // The first second is over now, so what keeps the next release from throwing is its side of
    // the screen alone.
    RunUntilDuelTime(4.4f);
    h.Touch({2.0f, 0.0f, 0.0f}); // the right half does not aim
    h.Drag({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(Duel().bowState, 1);
    h.Release({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Nocked()->isThrown);

    // One drag length for each pull state, measured leftwards from the touch at x = -3: 1.25 ends
    // at -4.25 and gives state 3.
    const struct {
        float drag;
        int state;
    } pulls[] = {{0.4f, 1}, {0.75f, 2}, {1.25f, 3}, {2.0f, 4}};
    h.Touch({-3.0f, 0.0f, 0.0f});
    for (const auto& p : pulls) {
        h.Drag({-3.0f - p.drag, 0.0f, 0.0f});
        EXPECT_EQ(Duel().bowState, p.state) << p.drag;
    }
    // Remembered before the release, because the next step already nocks another arrow.
    engine::GameObject* first = Duel().activeArrow.get();
    h.Release({-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(first->GetComponent<ArrowMovementPhoton>()->isThrown);
    EXPECT_EQ(Duel().bowState, 1);
    h.Step();
    EXPECT_NE(Duel().activeArrow.get(), first);
    ASSERT_TRUE(Until([&] { return peer.LastCall("ArrowThrown") != nullptr; }));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, TheVictimsOwnHitsOnlyShowAndTheShootersKillCountsOnce) {
    PeerEnters({3, 2, 1, 0, 0}); // plain arrows: no burning
    RunUntilDuelTime(3.2f);
    // The peer's serializer holds peerView, so its arrow needs a view of its own.
    const std::uint32_t arrowView = peerView + 1;
    peer.client.SendInstantiate(arrowView, "Multi/arrowNormal", {}, {}, 0);
    // Hits carry the arrow's name; a second hit under the same name is ignored, which leaves 100 -
    // 50 = 50.
    std::vector<engine::NetValue> arrow{std::string("Arrow_1AA0")};
    peer.client.SendRpc(arrowView, "EnemyBodyShot", true, arrow);
    peer.client.SendRpc(arrowView, "EnemyLegShot", true, arrow); // the same arrow: no damage
    ASSERT_TRUE(Until([] { return Duel().playerHealth == 50; }));
    peer.client.SendRpc(arrowView, "EnemyHeadShot", true, {});
    ASSERT_TRUE(Until([] { return Duel().playerHealth == 0; }));
    // Time for a death to show if health 0 alone were enough to cause one.
    h.Step(5);
    EXPECT_FALSE(Duel().isPlayerDying); // only the shooter decides
    Call("PlayerKilled");
    // Sent twice on purpose: the second call finds the player dying and must not score again.
    Call("PlayerKilled");
    ASSERT_TRUE(Until([] { return Duel().isPlayerDying; }));
    h.Step(5);
    EXPECT_EQ(Duel().enemyScore, 1);
    h.RunFor(2.1);
    EXPECT_FALSE(Duel().isPlayerDying);
    EXPECT_EQ(Duel().enemyScore, 1);
    EXPECT_EQ(Duel().playerHealth, 100);
    EXPECT_FALSE(Duel().isGamePaused);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, OwnHitsDamageTheOpponentAndTheKillIsSent) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    // 100 - 50 leaves 50. The leg hit under the same name changes nothing, the one under "b" takes
    // 34 and leaves 16, and the next body hit is more than what is left.
    Duel().EnemyBodyShot("a");
    EXPECT_EQ(Duel().enemyHealth, 50);
    Duel().EnemyLegShot("a");
    EXPECT_EQ(Duel().enemyHealth, 50);
    Duel().EnemyLegShot("b");
    EXPECT_EQ(Duel().enemyHealth, 16);
    EXPECT_FALSE(Duel().isEnemyDying);
    Duel().EnemyBodyShot("c");
    EXPECT_TRUE(Duel().isEnemyDying);
    EXPECT_EQ(Duel().playerScore, 1);
    ASSERT_TRUE(Until([&] { return peer.LastCall("PlayerKilled") != nullptr; }));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, TheTenthKillEndsTheDuelWithItsCoins) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    const int coins = Wallet::Coins();
    Duel().playerScore = 9;
    Duel().EnemyHeadShot();
    EXPECT_TRUE(Duel().isGameOver);
    h.RunFor(2.1);
    EXPECT_EQ(Duel().gameOverText->text, "You win!");
    EXPECT_EQ(Wallet::Coins(), coins + 300);
    EXPECT_TRUE(Duel().tickImage->activeSelf());
    EXPECT_EQ(Duel().rematchText->text, "Rematch");
    EXPECT_TRUE(Duel().rematchScreen->activeSelf());
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, KillsOnBothSidesAtTheEndAreADraw) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    const int coins = Wallet::Coins();
    Duel().playerScore = 9;
    Duel().enemyScore = 9;
    Duel().EnemyHeadShot();
    // Although the game is over on this side, the kill still counts. The result is settled only
    // after the wait, so both sides have ten by then.
    Call("PlayerKilled"); // arrives after this side's own tenth kill
    ASSERT_TRUE(Until([] { return Duel().isPlayerDying; }));
    h.RunFor(2.1);
    EXPECT_EQ(Duel().gameOverText->text, "Draw");
    // A draw pays 100 coins where a win pays 300.
    EXPECT_EQ(Wallet::Coins(), coins + 100);
    EXPECT_EQ(Duel().rematchText->text, "Rematch");
}

TEST_F(DuelFixture, BothTicksReloadTheDuel) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    Duel().playerScore = 9;
    Duel().EnemyHeadShot();
    h.RunFor(2.1);
    h.Press("Canvas/RematchScreen/ButtonRematchTick");
    EXPECT_EQ(Duel().gameOverText->text, "Waiting for your opponent...");
    ASSERT_TRUE(Until([&] { return peer.LastCall("Rematch") != nullptr; }));
    EXPECT_TRUE(std::get<bool>(peer.LastCall("Rematch")->args.at(0)));
    auto loads = [&] {
        // The scene has the same name before and after the reload, so only the number of log
        // entries shows that it was loaded again.
        return std::count(h.log().begin(), h.log().end(), std::string("scene loaded: MultiMain"));
    };
    const auto before = loads();
    // This side has ticked already; the peer's consent is what starts the reload.
    Call("Rematch", {true});
    ASSERT_TRUE(Until([&] { return loads() == before + 1; }));
    EXPECT_EQ(h.activeScene(), "MultiMain");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, TheOpponentsTenthKillIsALossWithoutCoins) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    const int coins = Wallet::Coins();
    Duel().enemyScore = 9;
    Call("PlayerKilled");
    ASSERT_TRUE(Until([] { return Duel().isGameOver; }));
    h.RunFor(2.1);
    EXPECT_EQ(Duel().gameOverText->text, "You lose");
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_FALSE(Duel().tickImage->activeSelf());
    // A loss offers "Revenge", while a win or a draw offers "Rematch".
    EXPECT_EQ(Duel().rematchText->text, "Revenge");
    EXPECT_EQ(Duel().coinEarnedText->text, "");
}

TEST_F(DuelFixture, EffectsSwitchedOffMuteTheOpponentsBurningArrowToo) {
    // Switched off after the duel scene has loaded but before the peer's arrow exists, so the
    // arrow meets the setting as it is created.
    SettingsStore::SetInt("SFXOn", 0);
    PeerEnters({0, 0, 0, 1, 0});
    RunUntilDuelTime(3.2f);
    const std::uint32_t arrowView = peerView + 1;
    peer.client.SendInstantiate(arrowView, "Multi/arrowFlamed", {}, {}, 0);
    engine::GameObject* copy = nullptr;
    ASSERT_TRUE(Until([&] {
        for (auto* a : engine::FindObjectsOfType<ArrowMovementPhoton>(true))
            if (!a->isMine()) copy = &a->gameObject();
        return copy != nullptr;
    }));
    h.Step();
    peer.client.SendRpc(arrowView, "ArrowThrown", true, {});
    ASSERT_TRUE(Until([&] { return copy->GetComponent<ArrowMovementPhoton>()->isThrown; }));
    const auto sources = copy->GetComponentsInChildren<engine::AudioSource>(true);
    // Without a source the loop below would check nothing and pass.
    ASSERT_FALSE(sources.empty());
    for (const auto* s : sources)
        EXPECT_EQ(s->volume(), 0.0f);
    EXPECT_EQ(h.errorCount(), 0);
}
