/*
 * Checks that on-screen counters follow the wallet's coin and diamond balances. Each counter sits
 * beside a Text and listens to the wallet's change event, so the tests change a balance and read
 * the text straight away, without stepping a frame.
 */
#include "core/WalletCounter.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using testing_support::Harness;

namespace {

class WalletCounterTest : public ::testing::Test {
  protected:
    WalletCounterTest() : h(Harness::EngineOnly()) {}
    // Runs while the harness still exists, so each test also fails on errors logged along the way.
    ~WalletCounterTest() override { EXPECT_EQ(h.errorCount(), 0); }

    engine::Text& Counter(WalletCounter::Balance balance) {
        GameObject& go = GameObject::Create("counter");
        auto& text = go.AddComponent<engine::Text>();
        go.AddComponent<WalletCounter>().balance = balance;
        // The balance kind is set after the component is added, so a frame is needed before the
        // text shows the right figure.
        h.Step();
        return text;
    }

    Harness h;
};

} // namespace

TEST_F(WalletCounterTest, CountersShowTheBalanceAndRedrawOnEveryChange) {
    Wallet::AddCoins(120);
    Wallet::AddDiamonds(7);
    engine::Text& coins = Counter(WalletCounter::Balance::Coins);
    engine::Text& diamonds = Counter(WalletCounter::Balance::Diamonds);
    EXPECT_EQ(coins.text, "120");
    EXPECT_EQ(diamonds.text, "7");

    Wallet::AddCoins(30);
    EXPECT_EQ(coins.text, "150");
    ASSERT_TRUE(Wallet::TrySpendDiamonds(5));
    EXPECT_EQ(diamonds.text, "2");
    EXPECT_FALSE(Wallet::TrySpendCoins(1000));
    EXPECT_EQ(coins.text, "150");
}

TEST_F(WalletCounterTest, HiddenOrRemovedCountersStopListening) {
    engine::Text& coins = Counter(WalletCounter::Balance::Coins);
    const int listeners = Wallet::Changed().listenerCount();
    coins.gameObject().SetActive(false);
    Wallet::AddCoins(40);
    // A hidden counter keeps its old text, and activating it again makes it catch up at once.
    EXPECT_EQ(coins.text, "0");
    coins.gameObject().SetActive(true);
    EXPECT_EQ(coins.text, "40");
    // The reference to the text is dead once this frame has run, so what follows looks only at the
    // number of listeners.
    engine::Destroy(coins.gameObject());
    h.Step();
    Wallet::AddCoins(1);
    EXPECT_LT(Wallet::Changed().listenerCount(), listeners);
}
