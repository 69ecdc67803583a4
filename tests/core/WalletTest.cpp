/*
 * Checks the wallet's prices, balances, spending and limits against a real preferences store in a
 * temporary folder. Each test opens a fresh store and so starts from zero. The balances are plain
 * stored integers, which lets the tests set or read them through the settings store as well as
 * through the wallet.
 */
#include "core/Wallet.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

class WalletTest : public ::testing::Test {
  protected:
    // The random folder name keeps test processes that run at the same time from sharing a store.
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-wallet-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        engine::PlayerPrefs::Open(folder_ / "prefs.db");
    }
    void TearDown() override {
        // Close the store before its folder is deleted from under it.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(WalletTest, DiamondPriceIsOnePerStartedTwoHundredFiftyCoins) {
    // The division rounds up: 250 coins cost 1 diamond, 251 already cost 2, and 10000 / 250 gives
    // 40.
    const std::vector<std::pair<int, int>> prices = {{0, 0},   {1, 1},   {249, 1}, {250, 1},
                                                     {251, 2}, {500, 2}, {501, 3}, {10000, 40}};
    for (const auto& [coins, diamonds] : prices) {
        EXPECT_EQ(Wallet::DiamondPrice(coins), diamonds) << coins << " coins";
    }
}

TEST_F(WalletTest, BalancesAreTheStoredCountsAndStartAtZero) {
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_EQ(Wallet::Diamonds(), 0);
    Wallet::AddCoins(500);
    Wallet::AddCoins(-200);
    Wallet::AddDiamonds(7);
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 300);
    EXPECT_EQ(Wallet::Diamonds(), 7);
    EXPECT_EQ(SettingsStore::GetInt("DiamondCount"), 7);
}

TEST_F(WalletTest, SpendingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int price;
        bool spent;
        int left;
    };
    // A price equal to the balance is accepted and leaves 0, and a price of 0 succeeds without
    // taking anything. A negative price is refused, as subtracting -5 would raise the balance to
    // 105.
    const std::vector<Case> cases = {
        {100, true, 0}, {101, false, 100}, {0, true, 100}, {99, true, 1}, {-5, false, 100}};
    for (const auto& c : cases) {
        // Both balances go back to 100 for each case, so no result depends on the row before.
        SettingsStore::SetInt("CoinCount", 100);
        SettingsStore::SetInt("DiamondCount", 100);
        EXPECT_EQ(Wallet::TrySpendCoins(c.price), c.spent) << "price " << c.price;
        EXPECT_EQ(Wallet::Coins(), c.left) << "price " << c.price;
        EXPECT_EQ(Wallet::TrySpendDiamonds(c.price), c.spent) << "price " << c.price;
        EXPECT_EQ(Wallet::Diamonds(), c.left) << "price " << c.price;
    }
}

TEST_F(WalletTest, AddingSaturatesAtTheLimits) {
    Wallet::AddCoins(std::numeric_limits<int>::max());
    // One more than the largest int would be signed overflow, which is undefined, so the sum is
    // clamped. The lower end is clamped as well, and balances may go below zero when a negative
    // amount is added.
    Wallet::AddCoins(1);
    EXPECT_EQ(Wallet::Coins(), std::numeric_limits<int>::max());
    Wallet::AddDiamonds(std::numeric_limits<int>::min());
    Wallet::AddDiamonds(-1);
    EXPECT_EQ(Wallet::Diamonds(), std::numeric_limits<int>::min());
}

} // namespace
