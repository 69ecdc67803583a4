/*
 * Plays the video offers of a running battle through their buttons. A press opens a screen and
 * stops the game clock; the watched video closes it, starts the clock again and lends a bow, arrow
 * or shield, or heals the player. Lends run on game time and write straight into the inventory's
 * current fields, so the tests keep the player's own item aside first or know which one has to
 * return. RunFor calls are set just before and just after a lend's end.
 */
#include "EndScreensFixture.hpp"

#include "battle/BattleContext.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

namespace {

constexpr const char* kOfferScreen = "OfferScreens/InGameOfferScreen/Board/";

// Built from the same texts the battle uses, so the comparison holds in whichever language is set;
// for 20 the tail is " (20 ", the word for seconds and ")".
std::string OfferText(std::string_view key, int seconds) {
    return BattleContext::LocalText(key) + " (" + std::to_string(seconds) + " " +
           BattleContext::LocalText("SECOND") + ")";
}

} // namespace

class BattleOffersTest : public EndScreensFixture {
  protected:
    void SetUp() override { OpenWithWave(); }
    InGameOffers& offers() { return ui().offers; }
    // Opens the offer screen and pays a video for one offer.
    void WatchFor(const char* kind) {
        h.Press("OfferButtons/ButtonInGameOffer");
        h.Press(std::string(kOfferScreen) + "ButtonInGame" + kind + "WatchVideo");
        // Leaves five frames for the reward to arrive and the screen to close before the caller
        // looks.
        h.Step(5);
    }
};

TEST_F(BattleOffersTest, ABowVideoLendsTheBowForItsTimeAndTheOfferMovesOn) {
    const BowType own = inventory().currentBow;
    h.Press("OfferButtons/ButtonInGameOffer");
    EXPECT_TRUE(Shown(offers().inGameOfferScreen));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf(offers().bow.text), OfferText("LOVELY_BOW", 20));
    EXPECT_EQ(TextOf(offers().arrow.text), OfferText("FLAMING_ARROW", 20));
    EXPECT_EQ(TextOf(offers().shield.text), OfferText("ICE_SHIELD", 20));
    h.Press(std::string(kOfferScreen) + "ButtonInGameBowWatchVideo");
    h.Step(5);
    EXPECT_EQ(inventory().currentBow, BowType::Bow3);
    EXPECT_FALSE(Shown(offers().inGameOfferScreen));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(AnalyticsLines({"Bow_Lovely_1_RV"}), 1);

    h.Press("OfferButtons/ButtonInGameOffer");
    EXPECT_EQ(TextOf(offers().bow.text), OfferText("COMPOUND_BOW", 20));
    h.Press(std::string(kOfferScreen) + "ButtonInGameOfferScreenX");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // A pause stretches the lend by its length.
    h.RunFor(10.0);
    h.Press("Overlay/ButtonPause");
    h.RunFor(5.0);
    h.Press("OverlayScreens/PauseScreen/Board/ButtonResume");
    // 10.0 s and 9.5 s make 19.5 s of the 20 s lend; counted with the pause it would be 24.5 s and
    // over. The next 0.7 s bring it to 20.2 s.
    h.RunFor(9.5);
    EXPECT_EQ(inventory().currentBow, BowType::Bow3);
    h.RunFor(0.7);
    EXPECT_EQ(inventory().currentBow, own) << "the stored bow comes back";
}

TEST_F(BattleOffersTest, TheBowLadderEndsOnTheChukonuAndArrowVideosReplaceTheRunningLend) {
    // The last rung stands twice because a seventh video lends the Chukonu again, which is why its
    // analytics line is counted twice below.
    const BowType ladder[] = {BowType::Bow3,        BowType::Bow4,       BowType::Bow5,
                              BowType::SorcererBow, BowType::VelvaroBow, BowType::Chukonu,
                              BowType::Chukonu};
    for (BowType expected : ladder) {
        WatchFor("Bow");
        EXPECT_EQ(inventory().currentBow, expected);
    }
    EXPECT_EQ(offers().bow.seconds, 10);
    EXPECT_EQ(AnalyticsLines({"Bow_Chuckonu_6_RV"}), 2);

    WatchFor("Arrow");
    EXPECT_EQ(inventory().currentArrow, ArrowType::Flamed);
    h.RunFor(5.0);
    WatchFor("Arrow");
    EXPECT_EQ(inventory().currentArrow, ArrowType::Strong);
    // The second lend began 5 s after the first, so the first would end 15 s into it. After 16 s
    // the strong arrow must still be there; at 20.5 s it is gone.
    h.RunFor(16.0); // past the first lend's end
    EXPECT_EQ(inventory().currentArrow, ArrowType::Strong);
    h.RunFor(4.5);
    EXPECT_EQ(inventory().currentArrow, ArrowType::Standard);
}

TEST_F(BattleOffersTest, APotionVideoHealsAndClearsTheEnemyArrowsInTheAir) {
    h.RunFor(0.5);
    EnemyBehaviour* archer = LiveEnemies().front();
    auto& flying = *archer->activeEnemyArrow->GetComponent<EnemyArrowMovement>();
    flying.ThrowArrow();
    // These references turn false once their object is destroyed, which tells the arrow in the air
    // from the one nocked after it.
    const engine::Ref<engine::GameObject> inFlight(flying.gameObject());
    h.Step();
    const engine::Ref<engine::GameObject> onBow(archer->activeEnemyArrow.get());
    ASSERT_TRUE(onBow);
    gm().playerHealth = 40;

    h.Press("OfferButtons/ButtonInGamePotion");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    h.Press("OfferScreens/InGamePotionScreen/Board/ButtonInGamePotionWatchVideo");
    h.Step(5);
    EXPECT_FALSE(Shown(offers().inGamePotionScreen));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(inFlight);
    EXPECT_TRUE(onBow) << "an arrow still on its bow stays";
    EXPECT_EQ(AnalyticsLines({"Health_Potion_RV"}), 1);
    h.RunFor(3.0);
    EXPECT_EQ(gm().playerHealth, 100);
}

TEST_F(BattleOffersTest, ALendEndsOnTheKindsFirstMemberWhenTheStoredOneIsOutOfRange) {
    Disarm();
    // A stored arrow kind past the last one, with its digest in order.
    SettingsStore::SetInt(InventoryController::kCurrentArrowKey, 7);
    WatchFor("Arrow");
    EXPECT_EQ(inventory().currentArrow, ArrowType::Flamed);
    // One second past the 20 s lend; the stored 7 must not come back as the current arrow.
    h.RunFor(21.0);
    EXPECT_EQ(inventory().currentArrow, ArrowType::Standard);
    h.RunFor(1.0);
    // The player still shoots: the nocked arrow is an arrow, and a release lets it fly.
    const engine::Ref<engine::GameObject> nocked = gm().activeArrow;
    ASSERT_TRUE(nocked);
    auto* flight = nocked->GetComponent<ArrowMovement>();
    ASSERT_NE(flight, nullptr);
    const engine::Vector3 press{-3.0f, -2.0f, 0.0f};
    const engine::Vector3 end = press + engine::Vector3{-1.2f, -0.6f, 0.0f};
    h.Touch(press);
    h.Drag(end);
    h.Release(end);
    EXPECT_TRUE(flight->isThrown);
    h.Step(2);
    EXPECT_NE(gm().activeArrow, nocked);
}

TEST_F(BattleOffersTest, TheShieldVideosLendTheIceThenTheFireShieldAndTheStoredOneComesBack) {
    Disarm();
    const ShieldType own = inventory().currentShield;
    h.Press("OfferButtons/ButtonInGameOffer");
    EXPECT_EQ(TextOf(offers().shield.text), OfferText("ICE_SHIELD", 20));
    h.Press(std::string(kOfferScreen) + "ButtonInGameShieldWatchVideo");
    h.Step(5);
    EXPECT_EQ(inventory().currentShield, ShieldType::Long);
    EXPECT_EQ(AnalyticsLines({"Shield_Ice_1_RV"}), 1);
    h.Press("OfferButtons/ButtonInGameOffer");
    EXPECT_EQ(TextOf(offers().shield.text), OfferText("FIRE_SHIELD", 20));
    h.Press(std::string(kOfferScreen) + "ButtonInGameShieldWatchVideo");
    h.Step(5);
    EXPECT_EQ(inventory().currentShield, ShieldType::Permeable);
    EXPECT_EQ(AnalyticsLines({"Shield_Fire_2_RV"}), 1);
    // The shield on the field wears the lent look.
    ASSERT_TRUE(gm().shieldSR);
    // The sprites are looked up by the number of the kind, so their order has to match ShieldType.
    EXPECT_EQ(gm().shieldSR->sprite,
              gm().shieldSprites[static_cast<size_t>(ShieldType::Permeable)]);
    // The second lend replaced the first while it ran, so what returns must be the player's own
    // shield and not the ice one.
    h.RunFor(20.5);
    EXPECT_EQ(inventory().currentShield, own);
}
