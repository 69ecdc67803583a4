/*
 * Exercises buying, wearing, returning and storing the player's gear, looking both at the live
 * controller and at the stored settings. The fixture boots the main menu and keeps a pointer to
 * the controller; many tests then change something and restart, so that what they read afterwards
 * must come from the store. Others write settings themselves, out of range, tampered with or
 * holding a start time, and check what the next boot or query makes of them. Settings outlast a
 * restart, but the controller has to be looked up again after it.
 */
#include "support/Harness.hpp"

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/StoredTime.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

using testing_support::Harness;

namespace {

class InventoryTest : public ::testing::Test {
  protected:
    InventoryTest() { Boot(); }
    // Kept apart from the constructor because ASSERT_NE returns from its function, which a
    // constructor does not allow.
    void Boot() {
        h.Start("MainMenu");
        inv = InventoryController::instance();
        ASSERT_NE(inv, nullptr);
    }
    void Restart() {
        h.Restart();
        // Starts the program again over the kept settings and renews inv, which belonged to the
        // run that has just ended.
        Boot();
    }
    Harness h;
    InventoryController* inv = nullptr;
};

TEST_F(InventoryTest, FirstRunOwnsAndWearsEveryStandardMember) {
    EXPECT_EQ(inv->ownedCharacters, std::vector{CharacterType::Standard});
    EXPECT_EQ(inv->ownedBows, std::vector{BowType::Standard});
    EXPECT_EQ(inv->ownedArrows, std::vector{ArrowType::Standard});
    EXPECT_EQ(inv->ownedHelmets, std::vector{HelmetType::Standard});
    EXPECT_EQ(inv->ownedArmors, std::vector{ArmorType::Standard});
    EXPECT_EQ(inv->ownedShields, std::vector{ShieldType::Standard});
    EXPECT_TRUE(inv->ownedItems.empty());
    // Ownership is stored under the bare name of the member, without its kind, so this one key
    // serves the standard member of every kind.
    EXPECT_EQ(SettingsStore::GetInt("Standard"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 0);
    EXPECT_TRUE(inv->currentItems.empty());
    EXPECT_EQ(inv->multiAvailableBotNames.size(), InventoryController::kBotNameCount);
    // A set drops duplicates, so an unchanged size proves that the names all differ.
    const std::set<std::string> unique(inv->multiBotNames.begin(), inv->multiBotNames.end());
    EXPECT_EQ(unique.size(), InventoryController::kBotNameCount);
}

TEST_F(InventoryTest, ASpecialCharacterBringsItsSetAndSharesItsKey) {
    inv->CharacterBought(CharacterType::Janissary);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Janissary);
    EXPECT_EQ(inv->currentBow, BowType::Janissary);
    EXPECT_EQ(inv->currentArmor, ArmorType::Janissary);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Janissary);
    // After the restart the bow, armour and helmet are owned too, although the character was the
    // one purchase: they share its name and so its key.
    Restart();
    EXPECT_TRUE(inv->Owns(CharacterType::Janissary));
    EXPECT_TRUE(inv->Owns(BowType::Janissary));
    EXPECT_TRUE(inv->Owns(ArmorType::Janissary));
    EXPECT_TRUE(inv->Owns(HelmetType::Janissary));
    EXPECT_EQ(inv->currentBow, BowType::Janissary);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Janissary);
}

TEST_F(InventoryTest, BuyingABowTakesOffASpecialCharacterButTheChukonuDoesNot) {
    inv->CharacterBought(CharacterType::Templar);
    // The Chukonu changes the bow alone; the character and the rest of the set stay on.
    inv->BowBought(BowType::Chukonu);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Templar);
    EXPECT_EQ(inv->currentBow, BowType::Chukonu);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Templar);

    // An ordinary bow first brings back the whole standard set and is then worn itself, so armour
    // and helmet change although just a bow was bought.
    inv->BowBought(BowType::Bow2);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inv->currentArmor, ArmorType::Standard);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Standard);
    EXPECT_EQ(inv->currentBow, BowType::Bow2);
    EXPECT_EQ(SettingsStore::GetInt("CurrentBow"), static_cast<int>(BowType::Bow2));
}

TEST_F(InventoryTest, SettersRefuseWhatIsNotOwnedAndInGameSettersStoreNothing) {
    EXPECT_FALSE(inv->SetCurrentBow(BowType::Bow5));
    EXPECT_FALSE(inv->SetCurrentItem(ItemType::Glue));
    // The in-game setter skips the ownership check that refused this bow above and changes the
    // live value alone, so the stored key still reads 0.
    inv->SetCurrentBowInGame(BowType::Bow5);
    EXPECT_EQ(inv->currentBow, BowType::Bow5);
    EXPECT_EQ(SettingsStore::GetInt("CurrentBow"), 0);
}

TEST_F(InventoryTest, ItemSlotsFillReplaceAndRemove) {
    inv->ItemBought(ItemType::Mithril);
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::Mithril});
    inv->ItemBought(ItemType::Glue); // one slot: the oldest goes
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::Glue});
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 1);

    // The number of slots is read when an item is put on, without a restart. With two slots
    // Mithril, still owned after it was replaced, joins Glue instead of pushing it out.
    SettingsStore::SetInt("ActiveItemsCount", 2);
    EXPECT_TRUE(inv->SetCurrentItem(ItemType::Mithril));
    EXPECT_EQ(inv->currentItems, (std::vector{ItemType::Glue, ItemType::Mithril}));
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 2);
    EXPECT_FALSE(inv->SetCurrentItem(ItemType::Mithril)); // already worn

    // Removing the first item closes the gap: Mithril moves from slot 1 to slot 0 and the count
    // falls from 2 to 1. Without the move, the next run would read one slot and find the wrong
    // item in it.
    inv->RemoveCurrentItem(ItemType::Glue);
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::Mithril});
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentItem0"), static_cast<int>(ItemType::Mithril));
    Restart();
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::Mithril});
}

TEST_F(InventoryTest, AnEmptySlotIsFilledFirst) {
    inv->ItemBought(ItemType::HawkEye);
    // A tampered entry reads as an empty slot.
    engine::PlayerPrefs::SetInt("CurrentItem0", 99);
    Restart();
    // The stored count still says one, so the unreadable entry stays in the list as None and keeps
    // its place.
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::None});
    EXPECT_TRUE(inv->SetCurrentItem(ItemType::HawkEye));
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::HawkEye});
    // The item went into the empty slot, so the count stays at 1 instead of growing to 2.
    EXPECT_EQ(SettingsStore::GetInt("CurrentItemCount"), 1);
}

TEST_F(InventoryTest, BowReturnStoresZeroAlwaysAndWearsTheLastOwnedBow) {
    inv->BowBought(BowType::Bow1);
    inv->BowBought(BowType::Chukonu);
    // Once the Chukonu is gone the owned bows are Standard and Bow1, and the last of them is put
    // on.
    inv->BowReturn(BowType::Chukonu);
    EXPECT_EQ(inv->currentBow, BowType::Bow1);
    EXPECT_FALSE(inv->Owns(BowType::Chukonu));
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(SettingsStore::GetInt("Chukonu", -1), 0);

    inv->BowReturn(BowType::Bow4); // not owned: only the key is written
    EXPECT_TRUE(SettingsStore::HasKey("Bow4"));
    EXPECT_EQ(SettingsStore::GetInt("Bow4", -1), 0);
    EXPECT_EQ(inv->currentBow, BowType::Bow1);
}

TEST_F(InventoryTest, ChukonuRentalRunsTwoHoursOnTheDeviceClock) {
    // No rental has been started yet, and -1 is the answer for that.
    EXPECT_DOUBLE_EQ(inv->GetChukonuRemainingTime(), -1.0);
    using namespace std::chrono;
    // Writes the moment the given number of seconds ago as device-local text, the form in which
    // the rental start is stored.
    auto started = [](seconds ago) {
        const auto local = StoredTime::ToLocalTime(system_clock::now() - ago);
        return StoredTime::FormatDeviceTime(StoredTime::ToCalendar(local));
    };
    // Two hours are 7200 seconds, so this rental ended one second ago and reads like none at all.
    SettingsStore::SetString("ChukonuStartTime", started(seconds(7201)));
    EXPECT_NEAR(inv->GetChukonuRemainingTime(), -1.0, 1.5);
    // 7200 - 600 leaves 6600 seconds; the tolerance covers the time that passes between writing
    // the start and reading the rest.
    SettingsStore::SetString("ChukonuStartTime", started(seconds(600)));
    EXPECT_NEAR(inv->GetChukonuRemainingTime(), 6600.0, 1.5);
}

TEST_F(InventoryTest, StatisticsAddAndStoreAtOnce) {
    SettingsStore::SetInt("SingleMaxKillStreak", 10);
    // The setter overwrites without comparing, so the lower streak of 3 replaces the stored 10.
    // The Add2 methods below add up instead: 4 and 5 kills make 9.
    inv->SetSingleMaxKillStreak(3);
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak"), 3);
    inv->Add2SingleTotalKills(4);
    inv->Add2SingleTotalKills(5);
    inv->Add2CoinsSpent(250);
    inv->Add2HoursPlayed(61);
    inv->Add2MultiTotalDeaths(2);
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalKills"), 9);
    EXPECT_EQ(SettingsStore::GetInt("CoinsSpent"), 250);
    EXPECT_EQ(SettingsStore::GetInt("HoursPlayed"), 61);
    EXPECT_EQ(SettingsStore::GetInt("MultiTotalDeaths"), 2);
}

// A worn value with a valid digest but outside its kind, as an older or a damaged store may
// hold: the kind's first member is worn and the key is named in a warning.
TEST_F(InventoryTest, AStoredWornValueOutsideItsKindReadsAsTheDefault) {
    // Fills one item slot, so that the stored count is 1 and CurrentItem0 is read at the next
    // start.
    inv->ItemBought(ItemType::Glue);
    struct Case {
        const char* key;
        int value;
    };
    // Bow 12 lies one past the last bow, 11, and probes the upper bound; helmet -1 probes the
    // lower one.
    const Case outside[] = {{"CurrentCharacter", 4}, {"CurrentArrow", 7},  {"CurrentBow", 12},
                            {"CurrentHelmet", -1},   {"CurrentArmor", 11}, {"CurrentShield", 3},
                            {"CurrentItem0", 13}};
    // Written through SettingsStore, so the digests fit and the range check alone can refuse the
    // values.
    for (const Case& c : outside)
        SettingsStore::SetInt(c.key, c.value);
    Restart();
    EXPECT_EQ(inv->currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inv->currentArrow, ArrowType::Standard);
    EXPECT_EQ(inv->currentBow, BowType::Standard);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Standard);
    EXPECT_EQ(inv->currentArmor, ArmorType::Standard);
    EXPECT_EQ(inv->currentShield, ShieldType::Standard);
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::None});
    for (const Case& c : outside)
        EXPECT_TRUE(h.LogContains(std::string("the stored ") + c.key + " " +
                                  std::to_string(c.value) + " is out of range"))
            << c.key;

    // The last member of each kind is inside it.
    const auto warnings = [&] {
        return std::count_if(h.log().begin(), h.log().end(), [](const std::string& line) {
            return line.find("is out of range") != std::string::npos;
        });
    };
    // The log runs on across restarts and already holds the warnings of the first half, so the
    // final check compares with this count and not with zero.
    const auto before = warnings();
    // Apart from Glue nothing here was bought: at the start a worn value is checked for its range,
    // not for ownership.
    const Case last[] = {{"CurrentCharacter", 3}, {"CurrentArrow", 2},  {"CurrentBow", 11},
                         {"CurrentHelmet", 14},   {"CurrentArmor", 10}, {"CurrentShield", 2},
                         {"CurrentItem0", 12}};
    for (const Case& c : last)
        SettingsStore::SetInt(c.key, c.value);
    Restart();
    EXPECT_EQ(inv->currentCharacter, CharacterType::Templar);
    EXPECT_EQ(inv->currentArrow, ArrowType::Strong);
    EXPECT_EQ(inv->currentBow, BowType::Templar);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Templar);
    EXPECT_EQ(inv->currentArmor, ArmorType::Templar);
    EXPECT_EQ(inv->currentShield, ShieldType::Permeable);
    EXPECT_EQ(inv->currentItems, std::vector{ItemType::Glue});
    EXPECT_EQ(warnings(), before);
}

// Owned lists grow in order of purchase; a new run lists them in catalogue order.
TEST_F(InventoryTest, OwnedMembersComeBackInCatalogueOrderAfterARestart) {
    inv->BowBought(BowType::Bow4);
    inv->BowBought(BowType::Bow1);
    inv->ItemBought(ItemType::Glue);
    inv->ItemBought(ItemType::HawkEye);
    EXPECT_EQ(inv->ownedBows, (std::vector{BowType::Standard, BowType::Bow4, BowType::Bow1}));
    EXPECT_EQ(inv->ownedItems, (std::vector{ItemType::Glue, ItemType::HawkEye}));
    Restart();
    EXPECT_EQ(inv->ownedBows, (std::vector{BowType::Standard, BowType::Bow1, BowType::Bow4}));
    EXPECT_EQ(inv->ownedItems, (std::vector{ItemType::HawkEye, ItemType::Glue}));
    // The worn bow has a key of its own, so the new order does not touch it: Bow1, bought last,
    // stays on although Bow4 now ends the list.
    EXPECT_EQ(inv->currentBow, BowType::Bow1);
}

// A helmet or an armour bought while a special character is worn puts the standard set on
// first, then the new piece; the character's own pieces stay owned.
TEST_F(InventoryTest, BuyingAHelmetOrAnArmourTakesOffASpecialCharacter) {
    inv->CharacterBought(CharacterType::Bogatyr);
    inv->HelmetBought(HelmetType::Sombrero);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inv->currentBow, BowType::Standard);
    EXPECT_EQ(inv->currentArmor, ArmorType::Standard);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Sombrero);
    EXPECT_TRUE(inv->Owns(HelmetType::Bogatyr));

    // The character is still owned and can be put on again without a purchase.
    inv->SetCurrentCharacter(CharacterType::Bogatyr);
    inv->ArmorBought(ArmorType::Armor2);
    EXPECT_EQ(inv->currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inv->currentBow, BowType::Standard);
    // The standard helmet is worn and not the Sombrero bought earlier: taking off the character
    // brings back the standard set, not what was worn before it.
    EXPECT_EQ(inv->currentHelmet, HelmetType::Standard);
    EXPECT_EQ(inv->currentArmor, ArmorType::Armor2);
    Restart();
    EXPECT_EQ(inv->currentCharacter, CharacterType::Standard);
    EXPECT_EQ(inv->currentArmor, ArmorType::Armor2);
    EXPECT_EQ(inv->currentHelmet, HelmetType::Standard);
}

TEST_F(InventoryTest, ATamperedOwnershipKeyReadsAsNotOwned) {
    inv->BowBought(BowType::Bow3);
    engine::PlayerPrefs::SetInt("Bow3", 1); // value rewritten without its digest
    // The value is still 1, as the purchase left it; the digest kept beside it under the longer
    // key no longer fits, and that is enough for the bow to count as not owned.
    engine::PlayerPrefs::SetString("Bow3_encryption_check", "0");
    Restart();
    EXPECT_FALSE(inv->Owns(BowType::Bow3));
}

} // namespace
