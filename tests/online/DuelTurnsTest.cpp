// The duel's turns no other test walks: the answer to the opponent's request for its place,
// leaving by the back key, the shooter's new round, a burn on the opponent, the rematch
// answers, the statistics, the copy's parking and smoothing, the bars and the bow.
#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "core/StoredTime.hpp"
#include "core/Wallet.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/DuelFixture.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

using online_test::DuelFixture;

namespace {

// Counts what has arrived so far. The entry already sends some of these calls, so tests compare
// with an earlier count instead of with zero.
std::size_t Count(const testing_support::RelayPeer& peer, std::string_view method) {
    return static_cast<std::size_t>(std::count_if(
        peer.calls.begin(), peer.calls.end(), [&](const auto& c) { return c.method == method; }));
}

// Finds the arrow the peer owns, or null until it has been created here. Tests wait for it once
// and then look it up anew at each use.
ArrowMovementPhoton* Copy() {
    for (auto* a : engine::FindObjectsOfType<ArrowMovementPhoton>(true))
        if (!a->isMine()) return a;
    return nullptr;
}

} // namespace

TEST_F(DuelFixture, ARequestForThePlaceIsAnsweredUnlessPausedOrOver) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    // The game's own entry sends the same calls; one still under way would be counted below as an
    // answer.
    ASSERT_TRUE(Until([&] { return Count(peer, "SetEnemyName") >= 1; }));
    const struct {
        const char* when;
        bool paused, over;
        bool answered;
    } cases[] = {{"playing", false, false, true},
                 {"paused", true, false, false},
                 {"over", false, true, false}};
    for (const auto& c : cases) {
        // Both flags are written in each round, so no case inherits the state of the one before.
        Duel().isGamePaused = c.paused;
        Duel().isGameOver = c.over;
        const std::size_t positions = Count(peer, "SetEnemyStartPosition");
        const std::size_t names = Count(peer, "SetEnemyName");
        Call("PosAndNameReqReceived");
        h.RunFor(0.5);
        // The result is not checked here: in the refused cases the wait is meant to run out,
        // giving a wrong answer 300 ms to arrive.
        Until([&] { return Count(peer, "SetEnemyName") > names; }, std::chrono::milliseconds(300));
        EXPECT_EQ(Count(peer, "SetEnemyStartPosition") > positions, c.answered) << c.when;
        EXPECT_EQ(Count(peer, "SetEnemyName") > names, c.answered) << c.when;
        if (c.answered) {
            const auto& at =
                std::get<relay::Vec3f>(peer.LastCall("SetEnemyStartPosition")->args[0]);
            // The place goes out as the sender sees it; mirroring is left to the receiver.
            EXPECT_NEAR(at.x, Duel().player->transform().position().x, 1e-4f);
            EXPECT_EQ(std::get<std::string>(peer.LastCall("SetEnemyName")->args[0]), "Ana");
        }
    }
}

TEST_F(DuelFixture, TheBackKeyAsksAndYesLeavesForTheLobbyWithoutCoins) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    const int coins = Wallet::Coins();
    h.PressKey(engine::KeyCode::Escape);
    // The key is released so that the next press counts as a new one.
    h.ReleaseKey(engine::KeyCode::Escape);
    ASSERT_TRUE(Duel().sureLeaveScreen->activeSelf());
    h.Press("Canvas/SureLeaveScreen/Board/ButtonNo");
    EXPECT_FALSE(Duel().sureLeaveScreen->activeSelf());
    EXPECT_EQ(h.activeScene(), "MultiMain");
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    h.Press("Canvas/SureLeaveScreen/Board/ButtonYes");
    // The peer must hear of the departure, not just see the game change its scene.
    ASSERT_TRUE(Until([&] { return peer.othersLeft == 1; }));
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, AfterItsKillTheShooterPlacesItselfAnewWithAFreshArrow) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    const int kills = SettingsStore::GetInt("MultiTotalKills", 0);
    ASSERT_TRUE(Until([&] { return Count(peer, "SetEnemyName") >= 1; }));
    const std::size_t positions = Count(peer, "SetEnemyStartPosition");
    const auto arrows = std::count(peer.created.begin(), peer.created.end(), "Multi/arrowNormal");
    // Kept for comparison only and not followed later, as the old arrow may be gone by then.
    engine::GameObject* oldArrow = Duel().activeArrow.get();
    Duel().EnemyHeadShot();
    EXPECT_EQ(SettingsStore::GetInt("MultiTotalKills", 0), kills + 1);
    // The death sequence lasts about two seconds: at 1.9 it still runs, at 2.1 the new round has
    // begun.
    h.RunFor(1.9);
    EXPECT_TRUE(Duel().isEnemyDying);
    h.RunFor(0.2);
    EXPECT_FALSE(Duel().isEnemyDying);
    EXPECT_EQ(Duel().enemyHealth, 100);
    EXPECT_EQ(Duel().playerHealth, 100);
    EXPECT_FALSE(Duel().isGamePaused);
    EXPECT_FALSE(Duel().enemy->activeSelf()); // until the opponent tells its new place
    EXPECT_NE(Duel().activeArrow.get(), oldArrow);
    ASSERT_TRUE(Until([&] { return Count(peer, "SetEnemyStartPosition") > positions; }));
    ASSERT_TRUE(Until([&] {
        return std::count(peer.created.begin(), peer.created.end(), "Multi/arrowNormal") > arrows;
    }));
    // The kill was stored at once; the new round must not count it again.
    EXPECT_EQ(SettingsStore::GetInt("MultiTotalKills", 0), kills + 1);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, AFlamingHitBurnsTheOpponentToItsDeath) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    // The arrow kind must be set before the hit, which decides by it whether a burn starts.
    InventoryController::instance()->SetCurrentArrowInGame(ArrowType::Flamed);
    Duel().EnemyBodyShot("burning");
    // 100 less 50 for the body hit and 1 for the burn.
    EXPECT_EQ(Duel().enemyHealth, 49); // the burn's first point at once
    h.RunFor(1.5);
    EXPECT_GT(Duel().enemyHealth, 0);
    EXPECT_LT(Duel().enemyHealth, 49);
    EXPECT_FALSE(Duel().isEnemyDying);
    // 49 points at 0.06 s take 2.94 s. The 3.5 s run in total allow up to 0.071 s a point, which
    // leaves room for the rounding to frames.
    h.RunFor(2.0); // 49 more points, a frame-rounded 0.06 s apart
    EXPECT_TRUE(Duel().isEnemyDying) << Duel().enemyHealth;
    EXPECT_EQ(Duel().playerScore, 1);
    // The burn works on this side's copy of the opponent, so the peer learns of its death through
    // this call.
    ASSERT_TRUE(Until([&] { return peer.LastCall("PlayerKilled") != nullptr; }));
    EXPECT_EQ(h.errorCount(), 0);
}

namespace {

class DuelEnd : public DuelFixture {
  protected:
    // Ends the duel with this side's tenth kill and waits out the death sequence.
    void WinTheDuel() {
        PeerEnters();
        RunUntilDuelTime(3.2f);
        // Starting from nine makes the next kill the tenth. The 2.1 s after it outlast the death
        // sequence, so the rematch buttons can be pressed when this returns.
        Duel().playerScore = 9;
        Duel().EnemyHeadShot();
        h.RunFor(2.1);
    }
};

} // namespace

TEST_F(DuelEnd, ARefusedRematchSaysSoAndGoesBackToTheLobby) {
    WinTheDuel();
    h.Press("Canvas/RematchScreen/ButtonRematchTick");
    // The refusal comes after this side has agreed, so it has to replace the waiting text.
    Call("Rematch", {false});
    ASSERT_TRUE(
        Until([] { return Duel().gameOverText->text == "Your opponent turned down the rematch"; }));
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelEnd, ARematchWithoutAnswerIsGivenUpAfterTenSeconds) {
    WinTheDuel();
    h.Press("Canvas/RematchScreen/ButtonRematchTick");
    // 9.8 s and then 10.3 s lie on either side of the ten-second limit.
    h.RunFor(9.8);
    EXPECT_EQ(Duel().gameOverText->text, "Waiting for your opponent...");
    h.RunFor(0.5);
    // The wording after the limit is left open; it just has to be a new text that is not empty.
    EXPECT_NE(Duel().gameOverText->text, "Waiting for your opponent...");
    EXPECT_FALSE(Duel().gameOverText->text.empty());
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelEnd, TheCrossRefusesShowsAnAdAndLeaves) {
    // Set before the duel ends, so that the setting is in place when the cross is pressed.
    SettingsStore::SetInt("ShowAd", 1);
    WinTheDuel();
    h.Press("Canvas/RematchScreen/ButtonRematchCross");
    ASSERT_TRUE(Until([&] { return peer.LastCall("Rematch") != nullptr; }));
    EXPECT_FALSE(std::get<bool>(peer.LastCall("Rematch")->args.at(0)));
    // Matched by its beginning, so whatever follows on the log line may change.
    EXPECT_NE(std::find_if(h.log().begin(), h.log().end(),
                           [](const std::string& l) { return l.starts_with("ShowInterstitial"); }),
              h.log().end());
    ASSERT_TRUE(Until([&] { return peer.othersLeft == 1; }));
    ASSERT_TRUE(Until([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelEnd, TheEndBoardHoldsTheAnswerButtons) {
    WinTheDuel();
    auto* board = Duel()
                      .gameOverScreen->transform()
                      .Find("Board")
                      ->gameObject()
                      .GetComponent<engine::RectTransform>();
    ASSERT_NE(board, nullptr);
    for (const char* button : {"ButtonRematchTick", "ButtonRematchCross"}) {
        engine::Transform* t = Duel().rematchScreen->transform().Find(button);
        ASSERT_NE(t, nullptr);
        // The buttons hang under the rematch screen, not under the board, so nothing in the tree
        // keeps them inside it. The centre is in the button's own space and must be taken to the
        // screen before the board can test it.
        const auto at = engine::RectTransform::LayoutOf(*t);
        EXPECT_TRUE(board->ContainsScreenPoint(at.toScreen.Apply(at.rect.center()))) << button;
    }
}

TEST_F(DuelFixture, TheCopyWaitsAtSixAndGlidesBetweenStreamUpdates) {
    PeerEnters();
    RunUntilDuelTime(3.2f);
    // The peer's serializer holds peerView, so its arrow takes the next number.
    const std::uint32_t arrowView = peerView + 1;
    peer.client.SendInstantiate(arrowView, "Multi/arrowNormal", {-5.2f, 0.4f, 0.0f}, {}, 0);
    ASSERT_TRUE(Until([] { return Copy() != nullptr; }));
    h.Step(2);
    // The peer created the arrow at x = -5.2, yet the copy is parked at 6 with its height kept,
    // until a stream moves it.
    EXPECT_NEAR(Copy()->transform().position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(Copy()->transform().position().y, 0.4f, 1e-4f);
    // Two updates a tenth of a second apart: the copy goes from where it is toward the
    // second one's point carried on by its speed, half way after half the gap.
    std::vector<engine::NetValue> first{relay::Vec2f{4.0f, 1.0f}, relay::Vec2f{}, 10.0f};
    // The values are position, velocity and angle. With no velocity the end point stays near x = 4
    // whatever the gap was.
    ASSERT_TRUE(StreamUntil(arrowView, first,
                            [] { return std::abs(Copy()->syncEndPosition.x - 4.0f) < 0.5f; }));
    // Lets game time pass, so that the second update finds a gap to measure.
    h.RunFor(0.1);
    const engine::Vector3 from = Copy()->transform().position();
    std::vector<engine::NetValue> second{relay::Vec2f{3.0f, 2.0f}, relay::Vec2f{-1.0f, 0.0f},
                                         20.0f};
    // The first update's height was 1, so an end point above 1.5 can only come from the second.
    ASSERT_TRUE(StreamUntil(arrowView, second, [] { return Copy()->syncEndPosition.y > 1.5f; }));
    const float gap = Copy()->syncDelay;
    ASSERT_GT(gap, 0.0f);
    // The end point is carried on by velocity times gap: with a gap of 0.1 s it is 3 - 1 * 0.1 =
    // 2.9.
    EXPECT_NEAR(Copy()->syncEndPosition.x, 3.0f - gap, 1e-3f);
    const engine::Vector2 start = Copy()->syncStartPosition;
    EXPECT_NEAR(start.y, from.y, 0.2f);
    while (Copy()->syncTime < gap / 2.0f)
        h.Step();
    const engine::Vector3 mid = Copy()->transform().position();
    // A frame may overshoot the half, so the share is taken from the time really reached. From
    // height 1, a share of 0.5 gives 1.5 and 0.6 gives 1.6.
    const float share = std::clamp(Copy()->syncTime / gap, 0.0f, 1.0f);
    EXPECT_NEAR(mid.y, start.y + (2.0f - start.y) * share, 1e-3f);
    EXPECT_GT(mid.y, start.y);
    EXPECT_LT(mid.y, 2.0f);
    // The angle is not blended: half way along the path it is already the second update's 20°.
    EXPECT_NEAR(Copy()->transform().eulerAngles().z, 20.0f, 1e-2f);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, EachBarShowsOnlyOnceItsFigureStandsInPlace) {
    // This is before the three-second entry, so neither figure has been placed.
    RunUntilDuelTime(1.5f);
    EXPECT_FALSE(Duel().playerHealthSlider->gameObject().activeSelf());
    EXPECT_FALSE(Duel().enemyHealthSlider->gameObject().activeSelf());
    PeerEnters();
    RunUntilDuelTime(3.3f);
    ASSERT_TRUE(Until([] { return Duel().enemy->activeSelf(); }));
    EXPECT_TRUE(Duel().playerHealthSlider->gameObject().activeSelf());
    EXPECT_TRUE(Duel().enemyHealthSlider->gameObject().activeSelf());
    Call("PlayerKilled");
    ASSERT_TRUE(Until([] { return Duel().isPlayerDying; }));
    // Just past the two-second death sequence, when the player's figure stands again.
    h.RunFor(2.05);
    EXPECT_TRUE(Duel().playerHealthSlider->gameObject().activeSelf()); // placed anew
}

TEST_F(DuelFixture, TheNockedArrowFollowsTheBow) {
    RunUntilDuelTime(3.2f);
    engine::GameObject* arrow = Duel().activeArrow.get();
    ASSERT_NE(arrow, nullptr);
    for (float degrees : {30.0f, 70.0f, 300.0f}) {
        Duel().ChangeBowRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
        engine::Transform* nock = Duel().playerBow->transform().Find("Arrow");
        ASSERT_NE(nock, nullptr);
        // No frame runs after the turn, so the arrow must already be in place when
        // ChangeBowRotation returns.
        const engine::Vector3 a = arrow->transform().position();
        const engine::Vector3 n = nock->position();
        EXPECT_NEAR(a.x, n.x, 1e-3f) << degrees;
        EXPECT_NEAR(a.y, n.y, 1e-3f) << degrees;
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DuelFixture, AnExpiredChukonuIsReturnedAtTheDuelsEntry) {
    InventoryController& inv = *InventoryController::instance();
    // Bow3 is bought first because the bow held before the Chukonu is the one to be given back.
    inv.BowBought(BowType::Bow3);
    inv.BowBought(BowType::Chukonu);
    ASSERT_EQ(inv.currentBow, BowType::Chukonu);
    using namespace std::chrono;
    // The start is put 7201 seconds back, in local time and in the game's own format, since the
    // game reads this text back when the duel opens.
    const auto started = StoredTime::ToLocalTime(system_clock::now() - seconds(7201));
    SettingsStore::SetString("ChukonuStartTime",
                             StoredTime::FormatDeviceTime(StoredTime::ToCalendar(started)));
    // The fixture already entered this scene before the bows were bought, so it is loaded again to
    // run the entry with them.
    h.LoadScene("MultiMain");
    h.Step(2);
    EXPECT_EQ(inv.currentBow, BowType::Bow3);
    EXPECT_FALSE(inv.Owns(BowType::Chukonu));
}
