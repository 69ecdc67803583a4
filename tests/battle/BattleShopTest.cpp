/*
 * Tests the shop opened over a battle, from the head-up display or from the card for a new enemy
 * kind. Each test sets the balances, opens a battle, buys by pressing controls found by path, and
 * closes the shop by its button or the back key. Helpers check both states: the battle frozen
 * under the open shop, then running again with the chosen bow in hand.
 */
#include "EndScreensFixture.hpp"

#include "battle/player/Equipment.hpp"
#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

namespace {

constexpr const char* kShop = "OverlayScreens/ShopCanvas/";

// The shop over the battle, opened from the head-up display or from the new-kind card.
class BattleShopTest : public EndScreensFixture {
  protected:
    // The balances are stored before the battle opens, so it starts with them.
    void OpenWith(int coins, int diamonds) {
        SettingsStore::SetInt("CoinCount", coins);
        SettingsStore::SetInt("DiamondCount", diamonds);
        OpenWithWave();
    }
    void InShop(const std::string& path) {
        h.Press(kShop + path);
        h.Step();
    }
    bool ShopOpen() const {
        return Shown(ui().shopCanvas) && engine::Time::timeScale() == 0.0f && gm().isGamePaused;
    }
    std::string Counter(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing object or text gives a marker that matches no number, so the check fails
        // readably instead of crashing.
        return text ? text->text : "<none>";
    }
    // The battle runs again and the player's archer holds the bow.
    void ExpectResumedWith(BowType bow) {
        EXPECT_FALSE(Shown(ui().shopCanvas));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(gm().isGamePaused);
        EXPECT_EQ(inventory().currentBow, bow);
        const auto* look = gm().playerBow->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->sprite, Equipment::Look(gm().bowSprites, bow));
        // The clock itself must advance, by more than 0.4 s of the 0.5 s run, to show that the
        // battle really moves again.
        const float before = engine::Time::time();
        h.RunFor(0.5);
        EXPECT_GT(engine::Time::time(), before + 0.4f);
        EXPECT_EQ(h.activeScene(), "SingleMain");
    }
};

TEST_F(BattleShopTest, TheHudButtonOpensTheShopOverThePausedBattleAndItsPurchaseIsWorn) {
    OpenWith(1500, 0);
    h.Press("Overlay/ButtonShopOpen");
    ASSERT_TRUE(ShopOpen());

    InShop("TabBows");
    EXPECT_NE(h.Find(std::string(kShop) + "Bows/Item1/ButtonBuy"), nullptr);
    EXPECT_EQ(h.Find(std::string(kShop) + "Bows/Item1/ButtonTry"), nullptr)
        << "no way to the training range from inside a battle";
    InShop("Bows/Item1/ButtonBuy");
    // The bow costs 1000 here, and the shop's counter and the battle's must both show the 500
    // left.
    EXPECT_EQ(Wallet::Coins(), 500);
    EXPECT_EQ(inventory().currentBow, BowType::Bow1);
    EXPECT_EQ(Counter(std::string(kShop) + "Coins/Text"), "500");
    EXPECT_EQ(Counter("Canvas/CoinsText"), "500");
    EXPECT_TRUE(ShopOpen()) << "buying keeps the battle paused";

    h.Press(std::string(kShop) + "ButtonShopClose");
    ExpectResumedWith(BowType::Bow1);
}

TEST_F(BattleShopTest, TheNewKindCardOpensTheSameShopWithDiamondsStandingInAndEquipping) {
    OpenWith(0, 100);
    gm().OpenNewEnemy("red");
    h.Press("NewEnemyCanvas/Card/ButtonShop");
    EXPECT_FALSE(Shown(gm().cvsNewEnemy));
    ASSERT_TRUE(ShopOpen());

    InShop("TabBows");
    InShop("Bows/Item1/ButtonBuy");
    // With no coins, buying brings up an offer to pay in diamonds instead.
    ASSERT_TRUE(h.Find(std::string(kShop) + "Diamonds4CoinsPopup") != nullptr);
    InShop("Diamonds4CoinsPopup/Button");
    InShop("Bows/Item8/ButtonBuy");
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);
    // Both bows are owned by now, so the mark only switches back to the first. The purchases
    // together cost 100 - 56 = 44 diamonds.
    InShop("Bows/Item1/Mark");
    EXPECT_EQ(inventory().currentBow, BowType::Bow1);
    EXPECT_EQ(Wallet::Diamonds(), 56);
    EXPECT_EQ(Counter("Canvas/DiamondsText"), "56");

    // The back key closes the shop, not the battle.
    BackKey();
    h.Step();
    ExpectResumedWith(BowType::Bow1);
}

} // namespace
