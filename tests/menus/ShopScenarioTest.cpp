/*
 * Plays the shop through the running game: a test sets the wallet, presses tabs and card buttons
 * by their scene paths, steps a frame, and then reads back the wallet, the inventory, the stored
 * settings, the marks on the cards and the sounds. The two price tests come first and need no
 * scene, since they ask the price list directly. The others share one ShopTest fixture, whose
 * wallet is written to the settings before the shop scene loads. Purchases, stored settings and
 * the sound record run on through later scene loads within a test, so later expectations build on
 * earlier steps.
 */
#include "menus/ShopFixture.hpp"

#include "core/Wallet.hpp"
#include "menus/shop/ShopInventory.hpp"
#include "menus/shop/ShopPrices.hpp"
#include "menus/shop/UIShop.hpp"
#include "platform/engine/Input.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/ui/Image.hpp"
#include "services/AdController.hpp"
#include "services/MaxController.hpp"

#include <tuple>

using namespace std::chrono;
using menus_test::March7;

namespace {

// The offer to pay a coin price in diamonds. Its "/Button" accepts and shows the diamond price,
// and its "/ButtonCross" turns the offer down.
constexpr const char* kPopup = "Canvas/Diamonds4CoinsPopup";

// A card of the shop: "Canvas/<page>/Item<member>".
std::string Card(const char* page, int member) {
    // Card("Bows", 3) gives "Canvas/Bows/Item3". Members on sale count from 1, as 0 is the
    // starting item.
    return std::string("Canvas/") + page + "/Item" + std::to_string(member);
}

// The base fixture opens the shop in SetUp, before the test body runs, so that first visit has an
// empty wallet. A test that needs money calls OpenWith, which loads the scene again. Reopen does
// not go through Prepare, so a restarted game sees what was stored last and not these two numbers.
class ShopTest : public menus_test::EquipmentFixture {
  protected:
    int coins = 0;
    int diamonds = 0;

    const char* Scene() const override { return "Shop"; }
    void Prepare() override {
        SettingsStore::SetInt("CoinCount", coins);
        SettingsStore::SetInt("DiamondCount", diamonds);
    }
    // The shop anew with this wallet.
    void OpenWith(int coinCount, int diamondCount) {
        // Stores the wallet before loading the scene, so the shop comes up with the new amounts.
        // Nothing but the wallet is replaced: owned items and the count of sounds played carry
        // over. Arrive is not run again either, so the device clock it set on the inventory has to
        // last through the load, as the Chukonu test needs.
        coins = coinCount;
        diamonds = diamondCount;
        Prepare();
        h.LoadScene("Shop");
        h.Step();
    }

    UIShop& shop() { return *UIShop::instance(); }
    // Brings up one page of cards. A shop opened by OpenWith starts on Characters, which is why a
    // test can buy a character there without calling this first.
    void Tab(const char* page) {
        h.Press(std::string("Canvas/Tab") + page);
        h.Step();
    }
    // Presses and steps one frame without checking the outcome, because refused purchases go
    // through here too. The caller has to check what happened.
    void Buy(const char* page, int member) {
        h.Press(Card(page, member) + "/ButtonBuy");
        h.Step();
    }
    // "hidden", "equip" or "tick": the look of a card's equip mark.
    std::string Mark(const char* page, int member) const {
        // A mark that Find does not return counts as hidden, so open the page with Tab before
        // asking about its cards.
        const engine::GameObject* mark = h.Find(Card(page, member) + "/Mark");
        if (!mark) return "hidden";
        const auto* image = mark->GetComponent<engine::Image>();
        const bool labelled = h.Find(Card(page, member) + "/Mark/EquipText") != nullptr;
        // The sprite and the label have to agree: the tick comes without EquipText, the equip
        // sprite with it. If just one of them changed, the answer is "mixed", which no test
        // expects, so a half-updated mark fails.
        if (image->sprite == UIShop::instance()->tickSprite && !labelled) return "tick";
        if (image->sprite == UIShop::instance()->equipSprite && labelled) return "equip";
        return "mixed";
    }
    // True needs both buttons showing; one of them missing is enough for false.
    bool Buyable(const char* page, int member) const {
        return Shown(Card(page, member) + "/ButtonBuy") && Shown(Card(page, member) + "/ButtonTry");
    }
};

TEST(ShopPricesTest, EverySaleHasItsPriceAndDiamondsStandInForCoinsAtOnePer250) {
    using C = Currency;
    // The last number is the coin price in diamonds, as the popup would ask it: 500000 / 250 =
    // 2000. On the diamond rows it is 0 and is not compared.
    const std::tuple<ShopTab, int, Currency, int, int> kCases[] = {
        {ShopTab::Characters, 1, C::Diamonds, 1000, 0},
        {ShopTab::Characters, 3, C::Coins, 500000, 2000},
        {ShopTab::Bows, 1, C::Coins, 1000, 4},
        {ShopTab::Bows, 7, C::Coins, 200000, 800},
        {ShopTab::Bows, 8, C::Diamonds, 40, 0},
        {ShopTab::Helmets, 8, C::Coins, 200000, 800},  // TopHat
        {ShopTab::Helmets, 9, C::Coins, 100000, 400},  // Sombrero, cheaper than the one before
        {ShopTab::Helmets, 11, C::Coins, 100000, 400}, // FootballHelmet
        {ShopTab::Armors, 4, C::Coins, 50000, 200},
        {ShopTab::Arrows, 2, C::Coins, 250000, 1000},
        {ShopTab::Shields, 1, C::Coins, 150000, 600},
        {ShopTab::Items, 6, C::Coins, 1000000, 4000}, // BlackArrow
        {ShopTab::Items, 8, C::Diamonds, 99, 0},      // RedHerring
        {ShopTab::Items, 12, C::Diamonds, 400, 0},    // Glue
    };
    for (const auto& [tab, member, currency, amount, popup] : kCases) {
        // Puts tab and member into one number for the failure message: 211 is member 11 of the tab
        // with value 2, Helmets. This stays readable as long as a tab has fewer than 100 members.
        SCOPED_TRACE(static_cast<int>(tab) * 100 + member);
        const auto price = ShopPrices::Of(tab, member);
        ASSERT_TRUE(price);
        EXPECT_EQ(price->currency, currency);
        EXPECT_EQ(price->amount, amount);
        if (currency == C::Coins) {
            EXPECT_EQ(Wallet::DiamondPrice(amount), popup);
        }
    }
    // Sales per tab in the order of the ShopTab values, 45 in all. Members run from 1 to this
    // count without a gap, so both 0 and the count plus one must come back without a price.
    const int kOnSale[kShopTabCount] = {3, 8, 11, 7, 2, 2, 12};
    for (int t = 0; t < kShopTabCount; ++t) {
        const auto tab = static_cast<ShopTab>(t);
        EXPECT_EQ(ShopPrices::Count(tab), kOnSale[t]);
        EXPECT_FALSE(ShopPrices::Of(tab, 0)) << "the starting item is never sold";
        EXPECT_FALSE(ShopPrices::Of(tab, kOnSale[t] + 1));
    }
    // Fractions of a second are cut off, not rounded: 7199.5 s is 1 h 59 min 59.5 s and shows as
    // 01:59:59. In the same way 0.4 s already shows as zero.
    EXPECT_EQ(UIShop::Clock(7199.5), "01:59:59");
    EXPECT_EQ(UIShop::Clock(0.4), "00:00:00");
}

// Every sale of the price list, by tab and member, with its name and currency.
TEST(ShopPricesTest, ThePriceListHoldsAllFortyFiveSales) {
    struct Row {
        ShopTab tab;
        int member;
        const char* name;
        int amount;
        Currency currency;
    };
    constexpr Currency c = Currency::Coins, d = Currency::Diamonds;
    using T = ShopTab;
    const Row kRows[] = {
        {T::Characters, 1, "Janissary", 1000, d},
        {T::Characters, 2, "Bogatyr", 1000, d},
        {T::Characters, 3, "Templar", 500000, c},
        {T::Bows, 1, "Bow1", 1000, c},
        {T::Bows, 2, "Bow2", 3000, c},
        {T::Bows, 3, "Bow3", 10000, c},
        {T::Bows, 4, "Bow4", 50000, c},
        {T::Bows, 5, "Bow5", 100000, c},
        {T::Bows, 6, "SorcererBow", 150000, c},
        {T::Bows, 7, "VelvaroBow", 200000, c},
        {T::Bows, 8, "Chukonu", 40, d},
        {T::Helmets, 1, "Helmet1", 1000, c},
        {T::Helmets, 2, "Helmet2", 3000, c},
        {T::Helmets, 3, "Helmet3", 10000, c},
        {T::Helmets, 4, "Helmet4", 25000, c},
        {T::Helmets, 5, "Helmet5", 50000, c},
        {T::Helmets, 6, "SorcererHat", 75000, c},
        {T::Helmets, 7, "VelvaroWig", 150000, c},
        {T::Helmets, 8, "TopHat", 200000, c},
        {T::Helmets, 9, "Sombrero", 100000, c},
        {T::Helmets, 10, "GreenHat", 125000, c},
        {T::Helmets, 11, "FootballHelmet", 100000, c},
        {T::Armors, 1, "Armor1", 1000, c},
        {T::Armors, 2, "Armor2", 3000, c},
        {T::Armors, 3, "Armor3", 10000, c},
        {T::Armors, 4, "Armor4", 50000, c},
        {T::Armors, 5, "Armor5", 100000, c},
        {T::Armors, 6, "SorcererArmor", 150000, c},
        {T::Armors, 7, "VelvaroArmor", 200000, c},
        {T::Arrows, 1, "Flamed", 150000, c},
        {T::Arrows, 2, "Strong", 250000, c},
        {T::Shields, 1, "Long", 150000, c},
        {T::Shields, 2, "Permeable", 250000, c},
        {T::Items, 1, "PhilosopherStone", 1200, d},
        {T::Items, 2, "Yorick_Skull", 700000, c},
        {T::Items, 3, "Coin_Magnet", 450, d},
        {T::Items, 4, "FourLeafClover", 800000, c},
        {T::Items, 5, "HawkEye", 800, d},
        {T::Items, 6, "BlackArrow", 1000000, c},
        {T::Items, 7, "TanningOil", 500000, c},
        {T::Items, 8, "RedHerring", 99, d},
        {T::Items, 9, "Mithril", 500, d},
        {T::Items, 10, "ExtraShield", 800, d},
        {T::Items, 11, "MedicinalHerbs", 700000, c},
        {T::Items, 12, "Glue", 400, d},
    };
    // The size of the table and the sum of the tab counts are both pinned at 45. A new sale
    // therefore needs a row here, both numbers raised, and its tab's entry in kOnSale in the test
    // above.
    ASSERT_EQ(std::size(kRows), 45u);
    int sold = 0;
    for (int t = 0; t < kShopTabCount; ++t)
        sold += ShopPrices::Count(static_cast<ShopTab>(t));
    EXPECT_EQ(sold, 45);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The same spellings appear in other tests, in the event Buy_Bow1 and in the settings keys
        // Chukonu, Mithril and Glue, so look there too when a name changes.
        EXPECT_EQ(ShopInventory::Name(row.tab, row.member), row.name);
        const auto price = ShopPrices::Of(row.tab, row.member);
        // An ASSERT, because the price is dereferenced next; a missing one ends the test here,
        // with the row's name in the trace.
        ASSERT_TRUE(price);
        EXPECT_EQ(price->amount, row.amount);
        EXPECT_EQ(price->currency, row.currency);
    }
}

// The boundary case: 1000 coins meet a price of exactly 1000 and leave 0. One press must buy the
// bow, put it on, store both facts, and redraw the card, the coin counter and the archer.
TEST_F(ShopTest, ExactCoinsBuyWearAndCountAsSpent) {
    OpenWith(1000, 0);
    Tab("Bows");
    EXPECT_TRUE(Buyable("Bows", 1));
    Buy("Bows", 1);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), 1000);
    EXPECT_TRUE(inventory().Owns(BowType::Bow1));
    EXPECT_EQ(inventory().currentBow, BowType::Bow1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentBow"), 1);
    EXPECT_FALSE(Buyable("Bows", 1));
    EXPECT_EQ(Mark("Bows", 1), "tick");
    EXPECT_EQ(TextAt("Canvas/Coins/Text"), "0");
    const EquipmentFigure& archer = *shop().figure;
    // The sprite lists are indexed by the bow's number, with the standard bow at 0, so Bow1 shows
    // entry 1 for both the bow and its quiver.
    EXPECT_EQ(archer.bow->sprite, archer.bowSprites[1]) << "the archer wears the new bow";
    EXPECT_EQ(archer.quiver->sprite, archer.quiverSprites[1]);
    EXPECT_EQ(Played("buyItem"), 1);
    const std::string log = AnalyticsLog();
    EXPECT_NE(log.find(R"("event":"Buy_Bow1")"), std::string::npos);
    // The number logged is what was paid, in whichever currency: 1000 coins here, but 4 when the
    // same bow is bought with diamonds in the next test.
    EXPECT_NE(log.find(R"({"Buy_Bow1":1000})"), std::string::npos);

    // Calls the handler directly, as a bought card can no longer be bought from on screen.
    shop().ButtonBuy(ShopTab::Bows, 1); // owned: nothing more
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), 1000);
    EXPECT_EQ(h.errorCount(), 0);
}

// One coin short of 1000, with just the 4 diamonds that stand in for it (1000 / 250). The first
// press takes nothing and only opens the offer; accepting it takes the diamonds, leaves the 999
// coins alone and keeps CoinsSpent at 0.
TEST_F(ShopTest, CoinsShortOfferDiamondsAndYesBuysWithoutCountingCoinsSpent) {
    OpenWith(999, 4);
    Tab("Bows");
    Buy("Bows", 1);
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Button/Text"), "4");
    EXPECT_EQ(Wallet::Coins(), 999);
    EXPECT_FALSE(inventory().Owns(BowType::Bow1));
    // The refusal sound plays even though an offer follows, because the coin purchase itself
    // failed.
    EXPECT_EQ(Played("couldNotBuyItem"), 1);

    h.Press(std::string(kPopup) + "/Button");
    h.Step();
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_TRUE(inventory().Owns(BowType::Bow1));
    EXPECT_EQ(Wallet::Diamonds(), 0);
    EXPECT_EQ(Wallet::Coins(), 999);
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), 0);
    EXPECT_EQ(Mark("Bows", 1), "tick");
    EXPECT_NE(AnalyticsLog().find(R"({"Buy_Bow1":4})"), std::string::npos);
    EXPECT_EQ(h.errorCount(), 0);
}

// The offer asks for 4 diamonds and the wallet has 3, so accepting it fails as well.
TEST_F(ShopTest, BothShortRefuseWithTheSoundAndTakeNothing) {
    OpenWith(999, 3);
    Tab("Bows");
    Buy("Bows", 1);
    h.Press(std::string(kPopup) + "/Button");
    h.Step();
    EXPECT_TRUE(Shown(kPopup)) << "the offer stays open";
    // One sound for the missing coins that opened the offer, and a second for the missing
    // diamonds.
    EXPECT_EQ(Played("couldNotBuyItem"), 2);
    EXPECT_EQ(Wallet::Coins(), 999);
    EXPECT_EQ(Wallet::Diamonds(), 3);
    EXPECT_FALSE(inventory().Owns(BowType::Bow1));

    h.Press(std::string(kPopup) + "/ButtonCross");
    h.Step();
    EXPECT_FALSE(Shown(kPopup));

    // A diamond price never opens the popup: 99 buys the red herring, 98 refuses.
    OpenWith(0, 98);
    Tab("Items");
    Buy("Items", 8);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_FALSE(inventory().Owns(ItemType::RedHerring));
    // The count runs on through the scene load: the two refusals above plus this one.
    EXPECT_EQ(Played("couldNotBuyItem"), 3);
    OpenWith(0, 99);
    Tab("Items");
    Buy("Items", 8);
    EXPECT_TRUE(inventory().Owns(ItemType::RedHerring));
    EXPECT_EQ(Wallet::Diamonds(), 0);
    EXPECT_EQ(Mark("Items", 8), "tick");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, BuyingABowTakesOffASpecialCharacterButTheRentalAndAnEquipDoNot) {
    // Enough for the whole test: Janissary 1000, Bogatyr 1000 and the Chukonu 40 make 2040
    // diamonds, and Bow3 takes 10000 of the coins.
    OpenWith(20000, 2040);
    Buy("Characters", 1); // Janissary, 1000 diamonds
    ASSERT_EQ(inventory().currentCharacter, CharacterType::Janissary);
    // A special character brings its own bow, so buying one changes the bow as well.
    EXPECT_EQ(inventory().currentBow, BowType::Janissary);
    Tab("Bows");
    Buy("Bows", 3);
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inventory().currentArmor, ArmorType::Standard);
    EXPECT_EQ(inventory().currentHelmet, HelmetType::Standard);
    EXPECT_EQ(inventory().currentBow, BowType::Bow3);

    Tab("Characters");
    Buy("Characters", 2); // Bogatyr
    Tab("Bows");
    Buy("Bows", 8); // the Chukonu
    // Unlike Bow3 above, the rented Chukonu goes into the hands of the special character and
    // leaves the rest of the set on.
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Bogatyr);
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);

    // Bow3 is already owned, so its mark is pressed to wear it. Putting on an owned bow changes
    // the bow alone, whereas buying the same bow earlier took the character off.
    h.Press(Card("Bows", 3) + "/Mark");
    h.Step();
    EXPECT_EQ(inventory().currentBow, BowType::Bow3);
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Bogatyr);
    EXPECT_EQ(Mark("Bows", 3), "tick");
    EXPECT_EQ(Mark("Bows", 8), "equip");
    Tab("Characters");
    // The character's mark is not a plain copy of currentCharacter: that is still Bogatyr, yet
    // with another bow in hand the card offers to equip him again.
    EXPECT_EQ(Mark("Characters", 2), "equip");
    EXPECT_EQ(h.errorCount(), 0);
}

// A helmet or an armour bought over a special character: the standard set goes on first, the
// archer shows the new piece with the standard ones, and the character's mark is lifted.
TEST_F(ShopTest, BuyingAHelmetOrAnArmourTakesOffASpecialCharacter) {
    // The 1000 diamonds pay for Janissary once, and the coins for Helmet1 and Armor1 at 1000 each.
    OpenWith(2000, 1000);
    for (const char* page : {"Helmets", "Armors"}) {
        SCOPED_TRACE(page);
        Tab("Characters");
        // In the first round Janissary has to be bought. In the second he is owned and his mark
        // stands at "equip", so it is pressed instead.
        if (inventory().Owns(CharacterType::Janissary))
            h.Press(Card("Characters", 1) + "/Mark");
        else
            h.Press(Card("Characters", 1) + "/ButtonBuy");
        h.Step();
        ASSERT_EQ(inventory().currentCharacter, CharacterType::Janissary);
        Tab(page);
        Buy(page, 1);
        const bool helmets = std::string(page) == "Helmets";
        EXPECT_EQ(inventory().currentCharacter, CharacterType::Standard);
        EXPECT_EQ(inventory().currentBow, BowType::Standard);
        // In the armour round the helmet must be the standard one, although Helmet1 is owned from
        // the round before: taking off a character puts on the standard set, not what was worn
        // before him.
        EXPECT_EQ(inventory().currentHelmet, helmets ? HelmetType::Helmet1 : HelmetType::Standard);
        EXPECT_EQ(inventory().currentArmor, helmets ? ArmorType::Standard : ArmorType::Armor1);
        // The default of -1 tells a stored 0, the standard character, from a key that was never
        // written.
        EXPECT_EQ(SettingsStore::GetInt("CurrentCharacter", -1), 0);
        EXPECT_EQ(Mark(page, 1), "tick");
        const EquipmentFigure& archer = *shop().figure;
        EXPECT_EQ(archer.bow->sprite, archer.bowSprites[0]);
        EXPECT_EQ(archer.helmet->sprite, archer.helmetSprites[helmets ? 1 : 0]);
        EXPECT_EQ(archer.armor->sprite, archer.armorSprites[helmets ? 0 : 1]);
        Tab("Characters");
        EXPECT_EQ(Mark("Characters", 1), "equip");
    }
    // Taking the character off does not take his things away; the helmet that came with him is
    // still owned.
    EXPECT_TRUE(inventory().Owns(HelmetType::Janissary));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, WhatIsEquippedIsTickedAgainOnTheNextVisit) {
    // Pays for Helmet1 at 1000 and Helmet2 at 3000, with nothing left over.
    OpenWith(4000, 0);
    Tab("Helmets");
    Buy("Helmets", 1);
    Buy("Helmets", 2);
    EXPECT_EQ(Mark("Helmets", 1), "equip");
    EXPECT_EQ(Mark("Helmets", 2), "tick");
    h.Press(Card("Helmets", 1) + "/Mark");
    h.Step();
    EXPECT_EQ(Mark("Helmets", 1), "tick");
    EXPECT_EQ(Mark("Helmets", 2), "equip");

    // Restarts on the same data folder. Helmet1 was put on after Helmet2 was bought, so a tick on
    // Helmet1 shows that the last choice was stored and not the last purchase.
    Reopen();
    Tab("Helmets");
    EXPECT_EQ(inventory().currentHelmet, HelmetType::Helmet1);
    EXPECT_EQ(Mark("Helmets", 1), "tick");
    EXPECT_EQ(Mark("Helmets", 2), "equip");
    EXPECT_EQ(Mark("Helmets", 3), "hidden");
    EXPECT_TRUE(Buyable("Helmets", 3));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, TheChukonuIsLentForTwoHoursOfTheDeviceClock) {
    // Bow1 for 1000 coins comes first so that the archer has an owned bow to go back to when the
    // 40-diamond rental ends.
    OpenWith(1000, 40);
    Tab("Bows");
    Buy("Bows", 1);
    // The inventory's clock reads deviceNow each time it is asked, so an assignment here moves the
    // time at once, with no wait.
    deviceNow = March7(hours{10});
    Buy("Bows", 8);
    // The start is kept as local year, month, day, hour, minute and second, without leading zeros.
    // The remaining time is counted from this moment.
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "2024,3,7,10,0,0");
    const std::string rental = Card("Bows", 8) + "/ChukonuText";

    // Half a second in, 7199.5 s are left, which shows as 01:59:59.
    deviceNow = March7(hours{10} + milliseconds{500});
    h.Step();
    EXPECT_EQ(TextAt(rental), "Remaining time\n01:59:59");
    deviceNow = March7(hours{11} + minutes{59} + seconds{59});
    h.Step();
    EXPECT_EQ(TextAt(rental), "Remaining time\n00:00:01");
    EXPECT_TRUE(inventory().Owns(BowType::Chukonu));

    // Exactly two hours after the start the rental is over; the last second, checked just above,
    // still belongs to it. One step must clear the ownership, change the worn bow and redraw both
    // cards.
    deviceNow = March7(hours{12});
    h.Step();
    EXPECT_FALSE(inventory().Owns(BowType::Chukonu));
    EXPECT_EQ(SettingsStore::GetInt("Chukonu"), 0);
    EXPECT_EQ(inventory().currentBow, BowType::Bow1) << "the last owned bow is worn again";
    EXPECT_EQ(TextAt(rental), "The Chukonu has gone back");
    EXPECT_TRUE(Buyable("Bows", 8));
    EXPECT_EQ(Mark("Bows", 8), "hidden");
    EXPECT_EQ(Mark("Bows", 1), "tick");
    EXPECT_EQ(h.errorCount(), 0);
}

// The wallet is empty here, so trying on needs no money. The try fields keep their choice through
// the change of scene, and shopReturnCategory remembers the tab, 2 being Helmets.
TEST_F(ShopTest, TryingOnOpensTheRangeAndTheShopComesBackOnTheSameTab) {
    Tab("Helmets");
    h.Press(Card("Helmets", 3) + "/ButtonTry");
    h.Step();
    EXPECT_EQ(h.activeScene(), "Training");
    EXPECT_EQ(inventory().tryHelmet, HelmetType::Helmet3);
    EXPECT_EQ(inventory().tryBow, BowType::Standard);
    EXPECT_EQ(inventory().tryItem, ItemType::None);
    EXPECT_EQ(inventory().shopReturnCategory, 2);

    h.LoadScene("Shop");
    h.Step();
    EXPECT_TRUE(Shown("Canvas/Helmets"));
    EXPECT_FALSE(Shown("Canvas/Characters"));

    // This try stores 2 again before the field is overwritten with 0. The shop then opening on
    // Characters shows that the field decides the page, not the last card pressed.
    h.Press(Card("Helmets", 3) + "/ButtonTry");
    h.Step();
    inventory().shopReturnCategory = 0; // after a character's try
    h.LoadScene("Shop");
    h.Step();
    EXPECT_TRUE(Shown("Canvas/Characters"));
    EXPECT_FALSE(Shown("Canvas/Helmets"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, TheBackKeyClosesThePopupFirstThenLeavesAsHomeDoes) {
    OpenWith(0, 0);
    AdController::instance()->BannerHide(); // as the menu does before it opens the shop
    Tab("Bows");
    Buy("Bows", 2);
    ASSERT_TRUE(Shown(kPopup));
    // With the popup open the key closes it and the shop stays. The key is let go before the
    // second press, so that one counts as a press of its own and leaves for the main menu.
    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(h.activeScene(), "Shop");
    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    EXPECT_EQ(h.activeScene(), "MainMenu");
    // Leaving has to bring the banner back, since it was hidden on the way in.
    const auto* banner = engine::AdNetwork::Get().banner(MaxController::instance()->bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, EquippingACharacterLiftsTheTicksOfTheBowHelmetAndArmour) {
    // Three pieces at 1000 coins each, and two characters at 1000 diamonds each.
    OpenWith(3000, 2000);
    for (const char* page : {"Bows", "Helmets", "Armors"}) {
        Tab(page);
        Buy(page, 1);
        EXPECT_EQ(Mark(page, 1), "tick") << page;
    }
    // Runs the same check for both ways of putting on a character: Janissary by buying him, then
    // Bogatyr, already owned, through his mark.
    for (const bool bought : {true, false}) {
        SCOPED_TRACE(bought ? "bought" : "equipped");
        Tab("Characters");
        if (bought) {
            Buy("Characters", 1);
        } else {
            // Wearing Bow1 at the end of the first round turned Bogatyr's mark back to "equip", so
            // this press puts his set on again.
            h.Press(Card("Characters", 2) + "/Mark");
            h.Step();
        }
        EXPECT_EQ(Mark("Characters", bought ? 1 : 2), "tick");
        for (const char* page : {"Bows", "Helmets", "Armors"}) {
            Tab(page);
            EXPECT_EQ(Mark(page, 1), "equip") << page;
        }
        if (bought) {
            // Bogatyr bought over Janissary, then the bow worn again, for the equip round.
            Tab("Characters");
            Buy("Characters", 2);
            Tab("Bows");
            h.Press(Card("Bows", 1) + "/Mark");
            h.Step();
            EXPECT_EQ(Mark("Bows", 1), "tick");
        }
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, ASecondTryOnKeepsOnlyTheLastTry) {
    Tab("Helmets");
    h.Press(Card("Helmets", 3) + "/ButtonTry");
    h.Step();
    ASSERT_EQ(h.activeScene(), "Training");
    h.LoadScene("Shop");
    h.Step();
    Tab("Bows");
    h.Press(Card("Bows", 2) + "/ButtonTry");
    h.Step();
    ASSERT_EQ(h.activeScene(), "Training");
    EXPECT_EQ(inventory().tryBow, BowType::Bow2);
    // The new try starts from the standard set, so Helmet3 from the first one is gone. Without
    // that the range would show both pieces together.
    EXPECT_EQ(inventory().tryHelmet, HelmetType::Standard);
    EXPECT_EQ(inventory().shopReturnCategory, 1);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ShopTest, EveryWornItemIsTickedInTheItemsTab) {
    // Three slots, two of them filled by Mithril and Glue, leave one for the red herring.
    // Ownership sits under the item's own name, and what is worn sits in the numbered CurrentItem
    // keys, so both have to be stored.
    SettingsStore::SetInt("ActiveItemsCount", 3);
    SettingsStore::SetInt("Mithril", 1);
    SettingsStore::SetInt("Glue", 1);
    SettingsStore::SetInt("CurrentItem0", static_cast<int>(ItemType::Mithril));
    SettingsStore::SetInt("CurrentItem1", static_cast<int>(ItemType::Glue));
    SettingsStore::SetInt("CurrentItemCount", 2);
    // The exact price of the red herring. It is stored directly because Reopen does not call
    // Prepare.
    SettingsStore::SetInt("DiamondCount", 99);
    Reopen(); // the inventory reads the worn items when the game starts
    Tab("Items");
    EXPECT_EQ(Mark("Items", 9), "tick");
    EXPECT_EQ(Mark("Items", 12), "tick");
    Buy("Items", 8); // the red herring goes into the third slot
    EXPECT_EQ(Mark("Items", 8), "tick");
    EXPECT_EQ(Mark("Items", 9), "tick");
    EXPECT_EQ(Mark("Items", 12), "tick");
    EXPECT_EQ(Mark("Items", 1), "hidden");
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
