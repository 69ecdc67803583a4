/*
 * Plays the daily reward of the main menu from the offer to the payment. A test chooses the day
 * that the time server reports, opens the menu, waits for the popup and presses one of its
 * buttons, then compares the wallet, the cards and the stored DR_ values. Restarting the game
 * keeps what was stored, which is how streaks over several days are built up. The derived fixtures
 * change one condition: a video that closes unpaid, no video, or a time server that stays silent.
 */
#include "menus/MenuFixture.hpp"

#include "core/InventoryController.hpp"
#include "core/Wallet.hpp"
#include "menus/DailyRewardController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/MaxController.hpp"

#include <fstream>
#include <sstream>

using engine::Config;
using namespace std::chrono;

namespace {

constexpr const char* kPopup = "Canvas/DailyRewardPopup";
constexpr const char* kCollect = "Canvas/DailyRewardPopup/Panel/ButtonCollect";
constexpr const char* kDouble = "Canvas/DailyRewardPopup/Panel/ButtonX2";

// January to March 2023 have 31 + 28 + 31 = 90 days, so 10 April is day 100, the number expected
// in DR_LastDOY.
constexpr year_month_day kDay100{year{2023} / April / 10}; // day 100 of 2023

// The main menu with the network time of a chosen day.
class DailyRewardTest : public menus_test::MenuFixture {
  protected:
    void Configure() override {
        MenuFixture::Configure();
        Config::Set("ads.reward_after_seconds", rewardAfter);
    }
    void SetUp() override {
        // The day has to be set before the menu opens, because the menu asks for the time on its
        // own.
        serverSeconds = menus_test::NoonOf(kDay100);
        OpenMenu();
    }
    // The next run of the game, on another day.
    void PlayOn(year_month_day day) {
        // Stored values survive the restart, so the streak is judged against the day last paid.
        serverSeconds = menus_test::NoonOf(day);
        RestartGame();
    }

    bool AwaitPopup() {
        return WaitFor([&] { return Shown(kPopup); });
    }
    // The controller may not exist yet in the first frames, hence the null check. A failed ASSERT
    // here leaves just this helper, and the calling test goes on.
    void AwaitRewardedVideo() {
        ASSERT_TRUE(WaitFor([] {
            AdController* ads = AdController::instance();
            return ads && ads->IsRewardedReady();
        }));
    }
    // The three texts of one day's card: its day, coins and diamonds.
    std::string Card(int k) const {
        const std::string card = std::string(kPopup) + "/Panel/Day" + std::to_string(k) + "/";
        auto text = [&](const char* name) {
            const engine::GameObject* go = h.Find(card + name);
            return go ? go->GetComponent<engine::Text>()->text : std::string("<none>");
        };
        return text("DayText") + " | " + text("CoinText") + " | " + text("DiamondText");
    }
    // Collects and lets the popup close.
    void Collect() {
        h.Press(kCollect);
        // Long enough for both stages: the payment comes between 1.1 and 1.3 seconds after the
        // press, and the popup is closed by 2.1.
        h.RunFor(2.1);
    }
    std::string AnalyticsLog() const {
        std::ifstream in(engine::Analytics::LogFile());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // Configure copies this into the settings, so a derived fixture must change it before it calls
    // DailyRewardTest::SetUp.
    std::string rewardAfter = "0";
};

// Day n is worth n x 1000 coins and n + 1 diamonds on these cards: day 4 shows 4000 and 5. Card 0
// is today's reward.
TEST_F(DailyRewardTest, TheFirstDayOffersDayOneWithTheNextThreeDaysBesideIt) {
    ASSERT_TRUE(AwaitPopup());
    EXPECT_EQ(Card(0), "Day 1 | 1000 | 2");
    EXPECT_EQ(Card(1), "Day 2 | 2000 | 3");
    EXPECT_EQ(Card(2), "Day 3 | 3000 | 4");
    EXPECT_EQ(Card(3), "Day 4 | 4000 | 5");
    // Nothing counts as paid before it is paid.
    EXPECT_FALSE(SettingsStore::HasKey("DR_LastDOY"));
    EXPECT_FALSE(SettingsStore::HasKey("DR_LastRewardDay"));
}

TEST_F(DailyRewardTest, CollectingPaysAfterTheFlightsAndThenClosesThePopup) {
    ASSERT_TRUE(AwaitPopup());
    h.Press(kCollect);
    // At 1.1 seconds the coins and diamonds are still flying and the wallet must be untouched; 0.2
    // seconds later the payment, the stored day and the hidden flights are checked together.
    h.RunFor(1.1);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_TRUE(Shown("Canvas/coinFly"));
    EXPECT_TRUE(Shown("Canvas/diamondFly"));
    h.RunFor(0.2);
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Wallet::Diamonds(), 2);
    EXPECT_FALSE(Shown("Canvas/coinFly"));
    EXPECT_EQ(SettingsStore::GetInt("DR_LastDOY", 0), 100);
    EXPECT_EQ(SettingsStore::GetInt("DR_LastRewardDay", 0), 1);
    // Payment and closing are separate steps: the popup stays up for a while after the wallet has
    // changed.
    EXPECT_TRUE(Shown(kPopup));
    EXPECT_EQ(h.Find("Canvas/Coins/Text")->GetComponent<engine::Text>()->text, "1000");
    h.RunFor(0.8);
    EXPECT_FALSE(Shown(kPopup));
    // The reported value is 2, which matches the day's diamonds and not its 1000 coins.
    EXPECT_NE(AnalyticsLog().find(R"("event":"earn_virtual_currency","params":{"DailyReward":2})"),
              std::string::npos);
    h.Press("Canvas/ButtonSettings"); // the menu is usable again
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(DailyRewardTest, ASecondPressCollectsNothingMore) {
    ASSERT_TRUE(AwaitPopup());
    h.Press(kCollect);
    // Both buttons are pressed while the first collection is still running. A press that got
    // through would show as more than 1000 coins.
    h.Press(kCollect);
    h.Press(kDouble);
    h.RunFor(2.1);
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Wallet::Diamonds(), 2);
}

TEST_F(DailyRewardTest, TheStreakGrowsOnConsecutiveDaysAndStartsAgainAfterAMissedDay) {
    ASSERT_TRUE(AwaitPopup());
    Collect();
    PlayOn(year{2023} / April / 11);
    ASSERT_TRUE(AwaitPopup());
    EXPECT_EQ(Card(0), "Day 2 | 2000 | 3");
    EXPECT_EQ(Card(3), "Day 5 | 5000 | 6");
    Collect();
    // Day 1 and day 2 together: 1000 + 2000 coins and 2 + 3 diamonds.
    EXPECT_EQ(Wallet::Coins(), 3000);
    EXPECT_EQ(Wallet::Diamonds(), 5);
    // 12 April is left out, so the last paid day is two days back and the streak starts over.
    PlayOn(year{2023} / April / 13);
    ASSERT_TRUE(AwaitPopup());
    EXPECT_EQ(Card(0), "Day 1 | 1000 | 2");
}

TEST_F(DailyRewardTest, TheStreakGoesOnOverTheNewYear) {
    // The reward of day 100 was offered in SetUp but not collected, so 31 December is the first
    // paid day. It is day 365 and the next day is day 1 of 2024, so comparing day numbers by
    // adding one would break the streak here.
    PlayOn(year{2023} / December / 31);
    ASSERT_TRUE(AwaitPopup());
    Collect();
    PlayOn(year{2024} / January / 1);
    ASSERT_TRUE(AwaitPopup());
    EXPECT_EQ(Card(0), "Day 2 | 2000 | 3");
}

TEST_F(DailyRewardTest, APaidDayIsNotOfferedAgainOnThatDay) {
    ASSERT_TRUE(AwaitPopup());
    Collect();
    h.LoadScene("MainMenu");
    h.RunFor(1.0);
    EXPECT_FALSE(Shown(kPopup));
    PlayOn(kDay100);
    // The flag turning false tells that the check for this day is done. Without this wait a hidden
    // popup could just mean that the time had not arrived yet.
    ASSERT_TRUE(WaitFor([] { return !InventoryController::instance()->dailyRewardShow; }));
    h.Step(2);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(Wallet::Coins(), 1000);
}

TEST_F(DailyRewardTest, AnUnpaidRewardIsOfferedAgainAtTheNextEntry) {
    ASSERT_TRUE(AwaitPopup());
    h.LoadScene("Shop");
    h.LoadScene("MainMenu");
    ASSERT_TRUE(AwaitPopup());
    EXPECT_EQ(Card(0), "Day 1 | 1000 | 2");
    RestartGame(); // the app closed before collecting
    ASSERT_TRUE(AwaitPopup());
    Collect();
    // The reward was offered three times and is paid once.
    EXPECT_EQ(Wallet::Coins(), 1000);
}

TEST_F(DailyRewardTest, TheVideoDoublesTheRewardButNotTheAnalyticsValue) {
    // The double button does nothing until a video is ready, so the press has to wait for it.
    AwaitRewardedVideo();
    ASSERT_TRUE(AwaitPopup());
    h.Press(kDouble);
    // The card changes to 2 x 1000 coins and 2 x 2 diamonds once the video has paid. The
    // collection then runs without a press on the collect button.
    ASSERT_TRUE(WaitFor([&] { return Card(0) == "Day 1 | 2000 | 4"; }));
    h.RunFor(2.1);
    EXPECT_EQ(Wallet::Coins(), 2000);
    EXPECT_EQ(Wallet::Diamonds(), 4);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(SettingsStore::GetInt("DR_LastRewardDay", 0), 1);
    EXPECT_NE(AnalyticsLog().find(R"({"DailyReward":2})"), std::string::npos);
    h.Step(2);
    EXPECT_FALSE(Shown("AdCard"));
}

// A network that reports the video's reward twice pays the doubled day once.
TEST_F(DailyRewardTest, ARewardReportedTwicePaysTheDoubleOnce) {
    AwaitRewardedVideo();
    ASSERT_TRUE(AwaitPopup());
    h.Press(kDouble);
    ASSERT_TRUE(WaitFor([&] { return Card(0) == "Day 1 | 2000 | 4"; }));
    // Raises the network's reward event by hand after the first report has already doubled the
    // card.
    engine::AdNetwork::Get().rewardedReceivedReward.Invoke(
        MaxController::instance()->rewardedAdUnitId, engine::AdNetwork::Reward{"coins", 1});
    // Nearly twice the length of a collection, so a second payment would have time to reach the
    // wallet.
    h.RunFor(4.0);
    EXPECT_EQ(Wallet::Coins(), 2000);
    EXPECT_EQ(Wallet::Diamonds(), 4);
    EXPECT_EQ(h.errorCount(), 0);
}

// Videos that close before they pay.
class DailyRewardUnpaidVideoTest : public DailyRewardTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, which opens the menu and so fixes the settings. The video
        // closes long before 100 seconds.
        rewardAfter = "100";
        DailyRewardTest::SetUp();
    }
};

TEST_F(DailyRewardUnpaidVideoTest, AVideoClosedWithoutRewardLeavesTheSingleRewardToCollect) {
    AwaitRewardedVideo();
    ASSERT_TRUE(AwaitPopup());
    h.Press(kDouble);
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("rewarded video closed without reward"); }));
    h.Step(2);
    // The press on the double button must release the lock again, or the collect press below would
    // be ignored.
    EXPECT_FALSE(DailyRewardController::instance()->collectButtonPressed);
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_FALSE(SettingsStore::HasKey("DR_LastDOY"));
    Collect();
    EXPECT_EQ(Wallet::Coins(), 1000);
    EXPECT_EQ(Wallet::Diamonds(), 2);
    EXPECT_FALSE(Shown(kPopup));
}

// No rewarded video ever loads.
class DailyRewardWithoutVideoTest : public DailyRewardTest {
  protected:
    void Configure() override {
        DailyRewardTest::Configure();
        Config::Set("ads.load_failures", "1000");
    }
};

TEST_F(DailyRewardWithoutVideoTest, TheDoubleButtonDoesNothingWithoutAVideo) {
    ASSERT_TRUE(AwaitPopup());
    h.Press(kDouble);
    h.RunFor(0.5);
    // A press without a video must not lock the popup either; the single reward is collected right
    // after.
    EXPECT_FALSE(DailyRewardController::instance()->collectButtonPressed);
    EXPECT_FALSE(Shown("AdCard"));
    Collect();
    EXPECT_EQ(Wallet::Coins(), 1000);
}

// A time server that does not answer. The name lookup may take as long as the machine needs,
// so the query always ends by the server's silence, which the test waits for.
class DailyRewardWithoutTimeTest : public DailyRewardTest {
  protected:
    void Configure() override {
        DailyRewardTest::Configure();
        Config::Set("time.lookup_timeout_ms", "600000");
    }
    // Unlike the base class it sets no serverSeconds, and the time server stays silent until the
    // test sets them.
    void SetUp() override { OpenMenu(); }
};

TEST_F(DailyRewardWithoutTimeTest, UnknownNetworkTimeSkipsTheRewardAndALaterCallTriesAgain) {
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("Could not get NTP time from 127.0.0.1"); }));
    h.Step(2);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_FALSE(SettingsStore::HasKey("DR_LastDOY"));
    // Still true, unlike after a completed check: the reward remains due and a later call may ask
    // again.
    EXPECT_TRUE(InventoryController::instance()->dailyRewardShow);
    // Now the server answers, and the game waits for its answer however slowly it comes. A
    // check the menu began on its own may still be out with the old wait; the call is made
    // until one of them brings the day.
    Config::Set("time.receive_timeout_ms", "600000");
    serverSeconds = menus_test::NoonOf(kDay100);
    // The call is repeated at each poll, so ShowPopupIfNeeded has to bear being called while an
    // earlier query is still out.
    ASSERT_TRUE(WaitFor([&] {
        DailyRewardController::instance()->ShowPopupIfNeeded();
        return Shown(kPopup);
    }));
    EXPECT_EQ(Card(0), "Day 1 | 1000 | 2");
}

} // namespace
