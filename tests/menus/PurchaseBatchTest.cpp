#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "menus/shop/ShopPrices.hpp"
#include "menus/shop/UIShop.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using testing_support::Harness;

constexpr int kKilled = 7;

Harness::Options On(const testing_support::TempDir& dir) {
    Harness::Options options;
    options.dataDir = dir.path();
    return options;
}

// The process dies in the middle of the sale of the Chukonu: after the payment, the ownership
// and the worn bow are written, when the rental asks the device clock for its start.
void BuyTheChukonuAndDie(const testing_support::TempDir& dir) {
    Harness h(On(dir));
    SettingsStore::SetInt("DiamondCount", 50);
    h.Start("Shop");
    h.Step(2);
    InventoryController::instance()->deviceClock = []() -> StoredTime::LocalTime {
        std::_Exit(kKilled);
    };
    h.Press("Canvas/TabBows");
    h.Press("Canvas/Bows/Item8/ButtonBuy");
}

TEST(PurchaseBatchTest, AKillInTheMiddleOfASaleLosesAndDuplicatesNothing) {
    GTEST_FLAG_SET(death_test_style, "fast");
    testing_support::TempDir dir;
    EXPECT_EXIT(BuyTheChukonuAndDie(dir), testing::ExitedWithCode(kKilled), "");

    Harness h(On(dir));
    h.Start("Shop");
    h.Step(2);
    const InventoryController& inventory = *InventoryController::instance();
    EXPECT_EQ(Wallet::Diamonds(), 50);
    EXPECT_FALSE(inventory.Owns(BowType::Chukonu));
    EXPECT_EQ(SettingsStore::GetInt("Chukonu"), 0);
    EXPECT_EQ(SettingsStore::GetInt("CurrentBow"), 0);
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "");

    // The same sale, left to finish, stores all four at once.
    h.Press("Canvas/TabBows");
    h.Press("Canvas/Bows/Item8/ButtonBuy");
    h.Step();
    EXPECT_EQ(Wallet::Diamonds(), 10);
    EXPECT_EQ(SettingsStore::GetInt("Chukonu"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentBow"), static_cast<int>(BowType::Chukonu));
    EXPECT_NE(SettingsStore::GetString("ChukonuStartTime"), "");
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
