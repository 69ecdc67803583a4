/*
 * Works the profile screen through its buttons and checks the result in four places: the stored
 * settings, the inventory, the label texts and the sprites of the figure. A test stores its
 * starting state, loads the scene and presses objects by their path. Settings written directly
 * reach the inventory only when the game starts again, so tests that write worn items call Reopen,
 * while changes made through the inventory need only a fresh load of the scene. The rules for
 * rates and play time are checked on their own, without a scene.
 */
#include "menus/ShopFixture.hpp"

#include "core/Wallet.hpp"
#include "menus/profile/UIProfile.hpp"
#include "platform/engine/Input.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "services/AdController.hpp"
#include "services/MaxController.hpp"

#include <functional>

namespace {

constexpr const char* kItems = "Canvas/Equipment/Items/";
constexpr const char* kPopup = "Canvas/Diamonds4CoinsPopup";

class ProfileTest : public menus_test::EquipmentFixture {
  protected:
    // Kept after the first use because Prepare runs it again. Whatever it captures by reference
    // must live as long as that can happen.
    std::function<void()> stored;

    const char* Scene() const override { return "Profile"; }
    void Prepare() override {
        // Prepare can run before a test has given a callback, and calling an empty std::function
        // throws.
        if (stored) stored();
    }
    // The profile anew after storing what the case needs.
    void OpenWith(std::function<void()> store) {
        // The parameter is moved from here, so the call below must go through the member. This
        // loads the scene within the same run; it does not restart the game.
        stored = std::move(store);
        stored();
        h.LoadScene("Profile");
        h.Step();
    }
    UIProfile& profile() { return *UIProfile::instance(); }
    void Press(const std::string& path) {
        h.Press(path);
        h.Step();
    }

    // The look of each slot: the item's name, "empty", "locked" or "hidden", and which add
    // button shows ("add<k>"; none at six slots).
    std::string Slots() const {
        // Builds one line for the whole row so that a single comparison covers all slots, for
        // example "Mithril Glue locked hidden hidden hidden add2".
        std::string row;
        for (int i = 0; i < UIProfile::kSlotCount; ++i) {
            const engine::GameObject* slot = h.Find(kItems + ("Slot" + std::to_string(i)));
            std::string look = "hidden";
            if (slot) {
                const auto& sprite = slot->GetComponent<engine::Image>()->sprite;
                const auto& sprites = UIProfile::instance()->itemSprites;
                // A slot object that is found but matches no item sprite counts as locked. The
                // index in itemSprites is the ItemType value, with 0 as the empty picture. The
                // loop runs to the end, so the last match would win if two items shared a sprite.
                look = "locked";
                for (size_t item = 0; item < sprites.size(); ++item)
                    if (sprite == sprites[item])
                        look = item == 0 ? "empty" : std::string(ItemName(ItemType(item)));
            }
            row += (i ? " " : "") + look;
        }
        // Starts at 1 because the first slot is open from the start. The number equals the count
        // of open slots: with two open, ButtonAdd2 shows.
        for (int k = 1; k < UIProfile::kSlotCount; ++k)
            if (Shown(kItems + ("ButtonAdd" + std::to_string(k))))
                row += " add" + std::to_string(k);
        return row;
    }
};

// Ownership is a setting under the item's own name, with 1 for owned.
void Own(std::initializer_list<ItemType> items) {
    for (const ItemType item : items)
        SettingsStore::SetInt(ItemName(item), 1);
}

// Fills the places from 0 upwards and then stores how many count. Older entries past the count
// stay in the settings, so Wear({}) takes everything off by writing a count of 0 alone.
void Wear(std::initializer_list<ItemType> items) {
    int i = 0;
    for (const ItemType item : items)
        SettingsStore::SetInt("CurrentItem" + std::to_string(i++), static_cast<int>(item));
    SettingsStore::SetInt("CurrentItemCount", i);
}

TEST(ProfileRulesTest, SuccessRateTruncatesAndPlayTimeCountsTotalHours) {
    struct Case {
        int kills, deaths, rate;
    };
    // The rate is kills in a hundred of kills plus deaths, cut and not rounded: 2 and 1 give
    // 66.67, shown as 66. No kills and no deaths must give 0 and not divide by zero.
    for (const Case c :
         {Case{0, 0, 0}, Case{3, 1, 75}, Case{2, 1, 66}, Case{1, 2, 33}, Case{5, 0, 100}})
        EXPECT_EQ(UIProfile::SuccessRate(c.kills, c.deaths), c.rate) << c.kills << "/" << c.deaths;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours do not roll over into days, so 90000
    // seconds read as 25 hours.
    EXPECT_EQ(UIProfile::PlayTime(3725), "01:02:05");
    EXPECT_EQ(UIProfile::PlayTime(59), "00:00:59");
    EXPECT_EQ(UIProfile::PlayTime(90000), "25:00:00");
}

TEST_F(ProfileTest, TheStatisticsReadEachLabelWithItsNumber) {
    OpenWith([] {
        SettingsStore::SetInt("CoinsSpent", 1234);
        // The value is in seconds despite the key: 90000 reads as 25:00:00.
        SettingsStore::SetInt("HoursPlayed", 90000);
        SettingsStore::SetInt("SingleMaxKillStreak", 12);
        SettingsStore::SetInt("SingleTotalKills", 3);
        SettingsStore::SetInt("SingleTotalDeaths", 1);
    });
    Press("Canvas/ButtonStatistics");
    const std::string panel = "Canvas/Statistics/Panel/";
    EXPECT_EQ(TextAt(panel + "CoinsSpent"), "Coins spent: 1234");
    EXPECT_EQ(TextAt(panel + "HoursPlayed"), "Time played: 25:00:00");
    EXPECT_EQ(TextAt(panel + "SingleMaxKill"), "Best kill streak: 12");
    EXPECT_EQ(TextAt(panel + "SingleTotalKill"), "Total kills: 3");
    EXPECT_EQ(TextAt(panel + "SingleTotalDeaths"), "Total deaths: 1");
    EXPECT_EQ(TextAt(panel + "SingleKillDeathRatio"), "Success rate: 75%");
    // No multiplayer numbers were stored, so this line covers the rate of 0 out of 0.
    EXPECT_EQ(TextAt(panel + "MultiKillDeathRatio"), "Success rate: 0%");
    EXPECT_FALSE(Shown("Canvas/Equipment"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, TheSlotRowShowsWornEmptyLockedAndHiddenSlots) {
    struct Case {
        int slots;
        std::function<void()> items;
        const char* row;
    };
    // Only the first slot past the open ones is shown as locked, and the rest stay hidden. With
    // all six open there is neither a locked slot nor an add button.
    const Case kCases[] = {
        {1, [] { Own({ItemType::Mithril}), Wear({ItemType::Mithril}); },
         "Mithril locked hidden hidden hidden hidden add1"},
        {3, [] {}, "empty empty empty locked hidden hidden add3"},
        {6,
         [] {
             Own({ItemType::Glue, ItemType::HawkEye}), Wear({ItemType::Glue, ItemType::HawkEye});
         },
         "Glue HawkEye empty empty empty empty"},
    };
    for (const Case& c : kCases) {
        OpenWith([&c] {
            // Sets the worn count back to 0, so that the items of the previous case do not show in
            // this one.
            Wear({});
            SettingsStore::SetInt("ActiveItemsCount", c.slots);
            c.items();
        });
        Reopen(); // the inventory reads the worn items when the game starts
        Press("Canvas/Equipment/TabItems");
        EXPECT_EQ(Slots(), c.row) << c.slots << " slots";
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, ABoughtSlotOpensAtOnceAndWearsTheNextOwnedItem) {
    // The callback does nothing on purpose: if Prepare runs it again in a later Reopen, it cannot
    // overwrite what the purchase stored.
    OpenWith([] {});
    Own({ItemType::Mithril, ItemType::Glue});
    Wear({ItemType::Mithril});
    // Exactly the price of the slot, so the wallet must end at 0 and having just enough must be
    // accepted.
    SettingsStore::SetInt("CoinCount", UIProfile::kSlotPrices[0]);
    Reopen();
    Press("Canvas/Equipment/TabItems");
    ASSERT_EQ(Slots(), "Mithril locked hidden hidden hidden hidden add1");

    Press(std::string(kItems) + "ButtonAdd1");
    EXPECT_EQ(SettingsStore::GetInt("ActiveItemsCount"), 2);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), UIProfile::kSlotPrices[0]);
    // Glue was owned but not worn, and the new slot takes it without a further press.
    EXPECT_EQ(Slots(), "Mithril Glue locked hidden hidden hidden add2");
    EXPECT_EQ(inventory().currentItems, (std::vector{ItemType::Mithril, ItemType::Glue}));
    EXPECT_EQ(Played("buyItem"), 1);
    EXPECT_EQ(TextAt("Canvas/Coins/Text"), "0") << "the counter follows the wallet";

    // A worn item leaves its slot when pressed, and comes back from the owned list.
    Press(std::string(kItems) + "Slot0");
    // The items behind a removed one move up, so Glue goes to the first slot and the empty place
    // is at the end. Mithril therefore comes back second.
    EXPECT_EQ(Slots(), "Glue empty locked hidden hidden hidden add2");
    Press(std::string(kItems) + "Owned9"); // Mithril
    EXPECT_EQ(Slots(), "Glue Mithril locked hidden hidden hidden add2");

    // A new start shows that the changed order was stored and not just drawn.
    Reopen();
    Press("Canvas/Equipment/TabItems");
    EXPECT_EQ(Slots(), "Glue Mithril locked hidden hidden hidden add2");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, CoinsShortForASlotOfferDiamondsRoundedUp) {
    OpenWith([] {
        SettingsStore::SetInt("CoinCount", 0);
        // One diamond covers 250 coins, so a slot of 5000 coins costs 20 and this is one short.
        SettingsStore::SetInt("DiamondCount", 19);
    });
    Press("Canvas/Equipment/TabItems");
    Press(std::string(kItems) + "ButtonAdd1");
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Button/Text"), "20"); // 5000 coins
    EXPECT_EQ(Played("couldNotBuyItem"), 1);
    // A refused payment leaves the popup open and plays the sound a second time, with no slot
    // opened.
    Press(std::string(kPopup) + "/Button");
    EXPECT_TRUE(Shown(kPopup)) << "19 diamonds are not enough";
    EXPECT_EQ(Played("couldNotBuyItem"), 2);
    EXPECT_EQ(SettingsStore::GetInt("ActiveItemsCount", 1), 1);

    // Changed while the popup is open: the second press must go by the wallet as it is then, not
    // as it was when the offer appeared.
    SettingsStore::SetInt("DiamondCount", 20);
    Press(std::string(kPopup) + "/Button");
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(SettingsStore::GetInt("ActiveItemsCount"), 2);
    EXPECT_EQ(Wallet::Diamonds(), 0);
    // Paying in diamonds does not add to the coins spent.
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), 0);
    EXPECT_EQ(Slots(), "empty empty locked hidden hidden hidden add2");

    // Cleared first so that the value must come from this call. 1001 coins are 4.004 times 250,
    // which rounds up to 5 diamonds.
    profile().diamond4CoinDcnt = 0;
    profile().ItemPlaceAdd(1001);
    EXPECT_EQ(profile().diamond4CoinDcnt, 5);

    SettingsStore::SetInt("ActiveItemsCount", 6);
    // Far more than any price here, so only the limit of six slots can stop the sale.
    SettingsStore::SetInt("CoinCount", 1000000);
    profile().ItemPlaceAdd(5000);
    h.Step();
    EXPECT_EQ(Wallet::Coins(), 1000000) << "six slots are the most";
    EXPECT_TRUE(h.LogContains("ActiveItemsCount: 6"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, EquippingABowTakesOffASpecialCharacterButTheChukonuDoesNot) {
    OpenWith([] {});
    inventory().CharacterBought(CharacterType::Bogatyr);
    inventory().CharacterBought(CharacterType::Janissary);
    inventory().BowBought(BowType::Bow1);
    inventory().BowBought(BowType::Chukonu);
    // Chosen after the purchases so that the special character is what is worn when the screen
    // opens.
    inventory().SetCurrentCharacter(CharacterType::Janissary);
    inventory().ShieldBought(ShieldType::Long);
    // Puts the standard shield back on, so that the press on Member1 further down has something to
    // change.
    inventory().SetCurrentShield(ShieldType::Standard);
    h.LoadScene("Profile");
    h.Step();
    Press("Canvas/Equipment/TabBows");
    // Member8 is the Chukonu, the bow that leaves the character on. Member1 below is an ordinary
    // bow and brings back the standard character and helmet.
    Press("Canvas/Equipment/Bows/Member8");
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Janissary);
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);
    Press("Canvas/Equipment/Bows/Member1");
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inventory().currentHelmet, HelmetType::Standard);
    EXPECT_EQ(inventory().currentBow, BowType::Bow1);

    // A character is shown in its own bow, armour and helmet.
    Press("Canvas/Equipment/TabCharacters");
    Press("Canvas/Equipment/Characters/Member2");
    EXPECT_EQ(inventory().currentCharacter, CharacterType::Bogatyr);
    // Each sprite list has its own numbering, so the same character sits at 10 for bow and sadak,
    // 9 for armour and 13 for the helmet. Inserting a sprite in one list moves only that index.
    EXPECT_EQ(profile().bowSR->sprite, profile().bowSprites[10]);
    EXPECT_EQ(profile().sadakSR->sprite, profile().sadakSprites[10]);
    EXPECT_EQ(profile().armorSR->sprite, profile().armorSprites[9]);
    EXPECT_EQ(profile().helmetSR->sprite, profile().helmetSprites[13]);

    // What is not owned cannot be chosen.
    Press("Canvas/Equipment/TabBows");
    const engine::GameObject* bow5 = h.Find("Canvas/Equipment/Bows/Member5");
    ASSERT_NE(bow5, nullptr);
    // An item that is not owned stays in the list but is faded and takes no press.
    EXPECT_FALSE(bow5->GetComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(bow5->GetComponent<engine::Image>()->color.a, 0.2f);

    // The shield is chosen even where the figure shows none.
    profile().shieldSR = {};
    Press("Canvas/Equipment/TabShields");
    Press("Canvas/Equipment/Shields/Member1");
    // Read from the settings, because the figure has no shield renderer left to check.
    EXPECT_EQ(SettingsStore::GetInt("CurrentShield"), 1);
    Press("Canvas/Equipment/TabArrows");
    Press("Canvas/Equipment/Arrows/Member0");
    EXPECT_FALSE(profile().arrowFireAnim->activeSelf());
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, TheBackKeyLeavesAsHomeDoesEvenWithThePopupOpen) {
    // Hidden beforehand, so that a visible banner at the end must come from leaving the screen.
    AdController::instance()->BannerHide();
    Press("Canvas/Equipment/TabItems");
    Press(std::string(kItems) + "ButtonAdd1");
    ASSERT_TRUE(Shown(kPopup));
    // One press goes straight to the menu; it does not stop at closing the popup.
    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    EXPECT_EQ(h.activeScene(), "MainMenu");
    const auto* banner = engine::AdNetwork::Get().banner(MaxController::instance()->bannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, TheMultiplayerLinesShowKillsDeathsAndTheirRate) {
    OpenWith([] {
        // The two modes get different rates, 1 of 2 and 7 of 10, so a line that read the other
        // mode's numbers would fail.
        SettingsStore::SetInt("SingleTotalKills", 1);
        SettingsStore::SetInt("SingleTotalDeaths", 1);
        SettingsStore::SetInt("MultiTotalKills", 7);
        SettingsStore::SetInt("MultiTotalDeaths", 3);
    });
    Press("Canvas/ButtonStatistics");
    const std::string panel = "Canvas/Statistics/Panel/";
    EXPECT_EQ(TextAt(panel + "MultiTotalKill"), "Total kills: 7");
    EXPECT_EQ(TextAt(panel + "MultiTotalDeaths"), "Total deaths: 3");
    EXPECT_EQ(TextAt(panel + "MultiKillDeathRatio"), "Success rate: 70%");
    EXPECT_EQ(TextAt(panel + "SingleKillDeathRatio"), "Success rate: 50%");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, AHelmetOrAnArmourTakesOffASpecialCharacter) {
    // Both pages run in one game, so the second pass begins with Helmet2 still on from the first.
    // Its expected standard helmet shows that the character change cleared that too.
    for (const char* page : {"Helmets", "Armors"}) {
        SCOPED_TRACE(page);
        OpenWith([] {});
        inventory().CharacterBought(CharacterType::Templar);
        inventory().HelmetBought(HelmetType::Helmet2);
        inventory().ArmorBought(ArmorType::Armor2);
        inventory().SetCurrentCharacter(CharacterType::Templar);
        // Makes sure the character brought its own bow, since otherwise the standard bow expected
        // below would prove nothing.
        ASSERT_EQ(inventory().currentBow, BowType::Templar);
        h.LoadScene("Profile");
        h.Step();
        Press(std::string("Canvas/Equipment/Tab") + page);
        Press(std::string("Canvas/Equipment/") + page + "/Member2");
        const bool helmet = std::string(page) == "Helmets";
        EXPECT_EQ(inventory().currentCharacter, CharacterType::Standard);
        EXPECT_EQ(inventory().currentBow, BowType::Standard);
        // Only the piece that was pressed is worn; the other one falls back to the standard along
        // with the character.
        EXPECT_EQ(inventory().currentHelmet, helmet ? HelmetType::Helmet2 : HelmetType::Standard);
        EXPECT_EQ(inventory().currentArmor, helmet ? ArmorType::Standard : ArmorType::Armor2);
        EXPECT_EQ(profile().bowSR->sprite, profile().bowSprites[0]);
        EXPECT_EQ(profile().helmetSR->sprite, profile().helmetSprites[helmet ? 2 : 0]);
        EXPECT_EQ(profile().armorSR->sprite, profile().armorSprites[helmet ? 0 : 2]);
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(ProfileTest, TheFigureShowsTheFlameOrTheStrengthOfTheArrowWorn) {
    OpenWith([] {});
    inventory().ArrowBought(ArrowType::Flamed);
    inventory().ArrowBought(ArrowType::Strong);
    // The flame and the strength are tested both ways round: one is worn when the scene loads, the
    // other is chosen by a press. Each must switch its own effect on and the other's off.
    inventory().SetCurrentArrow(ArrowType::Strong);
    h.LoadScene("Profile");
    h.Step();
    EXPECT_TRUE(profile().arrowStrongAnim->activeSelf());
    EXPECT_FALSE(profile().arrowFireAnim->activeSelf());
    Press("Canvas/Equipment/TabArrows");
    Press("Canvas/Equipment/Arrows/Member1");
    EXPECT_EQ(inventory().currentArrow, ArrowType::Flamed);
    EXPECT_TRUE(profile().arrowFireAnim->activeSelf());
    EXPECT_FALSE(profile().arrowStrongAnim->activeSelf());

    inventory().SetCurrentArrow(ArrowType::Flamed);
    // Loaded again because the figure's first look is set at entry, a different path from the
    // press above.
    h.LoadScene("Profile");
    h.Step();
    EXPECT_TRUE(profile().arrowFireAnim->activeSelf()) << "a flamed arrow worn at entry";
    EXPECT_FALSE(profile().arrowStrongAnim->activeSelf());
    Press("Canvas/Equipment/TabArrows");
    Press("Canvas/Equipment/Arrows/Member2");
    EXPECT_TRUE(profile().arrowStrongAnim->activeSelf());
    EXPECT_FALSE(profile().arrowFireAnim->activeSelf());
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
