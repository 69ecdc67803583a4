/*
 * Plays duels against the bot in the MultiMain scene and checks its entry, its aim and shots, the
 * damage it does, and how it answers a rematch. The inventory tells the scene that the opponent is
 * a bot and what it carries, so this is set before the scene loads. The bot comes on between 2.9
 * and 3.1 s of game time, which is why tests that need it first run the scene for 3.1 s or a
 * little more.
 */
#include "online/BotArrowMovement.hpp"
#include "online/BotController.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "online/OnlineFixture.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"

using online_test::OnlineFixture;

namespace {

class BotDuel : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        Inventory().multiPlayWithBot = true;
        Inventory().multiEnemyName = "Ragnar";
        // The numbers all differ, so a mix-up of slots would show: the first is the bow, 4, and
        // the fourth the arrow, 1, as the entry test expects.
        Inventory().multiBotItems = {4, 3, 2, 1, 0};
        h.LoadScene("MultiMain");
    }
    static MultiGameContPhoton& Duel() { return *MultiGameContPhoton::instance(); }
};

} // namespace

TEST_F(BotDuel, TheBotTakesItsPlaceWithTheLobbysNameAndEquipment) {
    h.RunFor(2.9);
    EXPECT_FALSE(Duel().enemy->activeSelf());
    h.RunFor(0.2);
    ASSERT_TRUE(Duel().enemy->activeSelf());
    const float x = Duel().enemy->transform().position().x;
    // The bot's place varies between 3.3 and 6.3; the small margin allows for float rounding.
    EXPECT_GE(x, 3.3f - 1e-4f);
    EXPECT_LE(x, 6.3f + 1e-4f);
    EXPECT_EQ(Duel().enemyNameText->text, "Ragnar");
    EXPECT_EQ(Duel().enemyBowType, 4);
    EXPECT_EQ(Duel().enemyArrowType, 1);
    ASSERT_NE(BotController::instance(), nullptr);
    EXPECT_EQ(BotController::instance()->BotBowType(), 4);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(BotDuel, TheBotAimsAboveThePlayersHeadAndShoots) {
    h.RunFor(3.1);
    BotController& bot = *BotController::instance();
    bot.CalcBowAngle();
    const engine::Vector3 head = Duel().PlayerHead()->transform().position();
    const engine::Vector3 from = bot.activeArrow->transform().position();
    // The sign of the angle tells the direction: it is negative when the arrow lies below the aim
    // point, which is kAimAboveHead over the player's head.
    EXPECT_EQ(bot.idealZAngle < 0.0f, from.y < head.y + BotController::kAimAboveHead);
    // Kept to compare addresses, as the arrow may be gone after the shot.
    engine::GameObject* first = bot.activeArrow.get();
    h.RunFor(2.4); // at most 0.15 + 0.6 + 1.5 s of drawing
    EXPECT_TRUE(first == nullptr || !bot.activeArrow || bot.activeArrow.get() != first);
    EXPECT_EQ(h.errorCount(), 0);
}

// Two body hits are enough: the first takes 50 and the burn 1 more at once, which leaves 49, less
// than the second hit takes. About two seconds later the player is back at full health.
TEST_F(BotDuel, APlayerOutOfHealthDiesInABotDuel) {
    h.RunFor(3.1);
    Duel().PlayerBodyShot("x");
    Duel().PlayerBodyShot("y");
    EXPECT_TRUE(Duel().isPlayerDying);
    EXPECT_EQ(Duel().enemyScore, 1);
    h.RunFor(2.1);
    EXPECT_FALSE(Duel().isPlayerDying);
    EXPECT_EQ(Duel().playerHealth, 100);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(BotDuel, LeftIdleThePlayerLosesTheWholeDuelToTheBot) {
    // Read beforehand, because the test checks the growth of the count: one death for each of the
    // ten rounds lost.
    const int deaths = SettingsStore::GetInt("MultiTotalDeaths", 0);
    const float start = engine::Time::time();
    // Ends after 900 s of game time at the latest, so a duel that never finishes fails instead of
    // hanging.
    while (!Duel().isGameOver && engine::Time::time() - start < 900.0f)
        h.Step();
    ASSERT_TRUE(Duel().isGameOver) << Duel().enemyScore;
    EXPECT_EQ(Duel().enemyScore, 10);
    EXPECT_EQ(Duel().playerScore, 0);
    EXPECT_EQ(SettingsStore::GetInt("MultiTotalDeaths", 0), deaths + 10);
    h.RunFor(2.1);
    EXPECT_EQ(Duel().gameOverText->text, "You lose");
    EXPECT_EQ(h.errorCount(), 0);
}

// A burning body hit at full health: 50, then 49 at once, and 0 after 49 waits of 0.06 s
// (each wait ends on the fourth frame of 1/60 s).
TEST_F(BotDuel, ABurnTakesAPointEverySixHundredthsUntilTheFigureDies) {
    h.RunFor(3.1);
    ASSERT_EQ(Duel().enemyArrowType, 1); // the bot's arrows burn
    Duel().PlayerBodyShot("x");
    EXPECT_EQ(Duel().playerHealth, 49);
    const float hit = engine::Time::time();
    while (Duel().playerHealth > 0)
        h.Step();
    // 49 waits of 4 frames are 196 frames, about 3.27 s. The tolerance is less than a third of a
    // frame, so one frame more or less fails.
    EXPECT_NEAR(engine::Time::time() - hit, 49 * 4 / 60.0f, 0.005f);
    // Health reaches 0 one frame before the death begins.
    EXPECT_FALSE(Duel().isPlayerDying);
    h.Step();
    EXPECT_TRUE(Duel().isPlayerDying);
}

// The bot answers a rematch asked through the tick after a lost duel: over many draws it
// takes about half and turns the rest down.
TEST_F(BotDuel, TheBotTakesAboutHalfOfTheRevengesOffered) {
    int accepted = 0, refused = 0;
    constexpr int kTries = 40;
    for (int seed = 1; seed <= kTries; ++seed) {
        h.LoadScene("MultiMain");
        h.RunFor(3.1);
        // One point short of the end, so a single head shot finishes the duel.
        Duel().enemyScore = Duel().rounds - 1;
        Duel().PlayerHeadShot();
        h.RunFor(2.1);
        ASSERT_TRUE(Duel().isGameOver);
        ASSERT_EQ(Duel().rematchText->text, "Revenge");
        // Seeded right before the question, so draws made during the duel do not affect the
        // answer, and the run repeats exactly.
        engine::Random::InitState(static_cast<std::uint64_t>(seed) * 7919u);
        h.Press("Canvas/RematchScreen/ButtonRematchTick");
        const float asked = engine::Time::time();
        // Ends on a new duel, a refusal, or after 4 s. A timeout counts as neither, so the sum
        // below would miss 40.
        while (Duel().isGameOver &&
               Duel().gameOverText->text != "Your opponent turned down the rematch" &&
               engine::Time::time() - asked < 4.0f)
            h.Step();
        if (!Duel().isGameOver)
            ++accepted;
        else if (Duel().gameOverText->text == "Your opponent turned down the rematch")
            ++refused;
    }
    EXPECT_EQ(accepted + refused, kTries);
    // At least 10 of the 40 each way, which leaves room for chance around one half.
    EXPECT_GE(accepted, kTries / 4);
    EXPECT_GE(refused, kTries / 4);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(BotDuel, APauseOrADeathStopsTheBotsAimBeforeItShoots) {
    for (const bool death : {false, true}) {
        h.LoadScene("MultiMain");
        h.RunFor(3.15);
        BotController& bot = *BotController::instance();
        // The reference turns false when its arrow is destroyed, so the check after the wait can
        // tell a removed arrow from one still held.
        engine::Ref<engine::GameObject> arrow = bot.activeArrow;
        ASSERT_TRUE(arrow);
        if (death)
            Duel().PlayerHeadShot(); // the player's death pauses the duel
        else
            Duel().isGamePaused = true;
        // Long enough for many shots to have been loosed, but short of the 2.1 s after which a
        // dead player is found back in play.
        h.RunFor(1.9);
        ASSERT_TRUE(arrow) << death;
        EXPECT_FALSE(arrow->GetComponent<BotArrowMovement>()->isThrown) << death;
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(BotDuel, DestroyBotArrowsTakesTheNockedOneAndLetsTheFlyingFall) {
    h.RunFor(3.1);
    BotController& bot = *BotController::instance();
    engine::Ref<engine::GameObject> first = bot.activeArrow;
    ASSERT_TRUE(first);
    const float start = engine::Time::time();
    // Waits for the first arrow to fly; the step after it gives the bot time to nock the next, so
    // one arrow of each kind exists.
    while (!first->GetComponent<BotArrowMovement>()->isThrown &&
           engine::Time::time() - start < 3.0f)
        h.Step();
    ASSERT_TRUE(first->GetComponent<BotArrowMovement>()->isThrown);
    h.Step();
    engine::Ref<engine::GameObject> nocked = bot.activeArrow;
    ASSERT_TRUE(nocked);
    ASSERT_NE(nocked.get(), first.get());
    bot.DestroyBotArrows();
    // The nocked arrow is checked after a further frame, and the list must be empty even though
    // the first arrow still flies.
    h.Step();
    EXPECT_TRUE(first); // in flight: it falls on
    EXPECT_FALSE(nocked);
    EXPECT_TRUE(bot.botArrows.empty());
    EXPECT_EQ(h.errorCount(), 0);
}
