/*
 * Checks the campaign's rules as plain functions, without starting the game: town periods and
 * payouts, countdown texts, scroll positions, badge numbers, loading dots and chest hours. Times
 * are passed in as arguments, so no clock has to be set. The scenario tests rely on the same
 * numbers, such as the 100 and 250 coins of a catch-up period.
 */
#include "archery/TownTimers.hpp"
#include "menus/campaign/CampaignChest.hpp"
#include "menus/campaign/CampaignMap.hpp"
#include "menus/campaign/CampaignMapConfig.hpp"
#include "menus/campaign/ShowEnemyCount.hpp"
#include "menus/campaign/TownTimerRules.hpp"
#include "menus/campaign/UICampaignIsland.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono;
using Rules = TownTimerRules;

namespace {

// Builds a local time straight from its fields with no time zone involved. The date must be a real
// one, as nothing here checks it.
StoredTime::LocalTime At(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(TownTimerRules, DrawsGiveTheIntervalAndTheBubbleOfEachMap) {
    struct Row {
        float r;
        float interval;
        int a, bc;
    };
    // One draw picks both the interval and the bubble: 0.05 gives the short, small pair, 0.95 the
    // long, large one. The values 0.1 and 0.9 both belong to the middle.
    for (const Row& row :
         {Row{0.05f, 14400, 50, 150}, Row{0.1f, 21600, 100, 250}, Row{0.5f, 21600, 100, 250},
          Row{0.9f, 21600, 100, 250}, Row{0.95f, 28800, 200, 400}}) {
        EXPECT_EQ(TownTimers::Interval(row.r), row.interval) << row.r;
        EXPECT_EQ(Rules::BubbleAmount(CampaignMapConfig::A().bubbleAmounts, row.r), row.a);
        EXPECT_EQ(Rules::BubbleAmount(CampaignMapConfig::C().bubbleAmounts, row.r), row.bc);
    }
}

// Whole periods of the town's own interval are paid, and only the rest is carried over.
TEST(TownTimerRules, AnOverdueTownIsPaidForWholePeriodsOfItsOwnInterval) {
    struct Row {
        std::int64_t elapsed;
        float interval;
        int amount;
        std::int64_t coins, carried;
    };
    // For example, 40000 seconds at 14400 hold two periods, 28800 seconds, so 2 * 250 = 500 coins
    // are paid and 11200 seconds carried. The last row is a century, 3153600000 seconds, which
    // does not fit in 32 bits, hence the LL.
    for (const Row& row : {Row{72000, 21600, 100, 300, 7200}, Row{30000, 28800, 250, 250, 1200},
                           Row{40000, 14400, 250, 500, 11200}, Row{72000, 28800, 250, 500, 14400},
                           Row{100LL * 365 * 86400, 21600, 100, 100LL * 365 * 4 * 100, 0}}) {
        const auto overdue = Rules::OverdueBy(row.elapsed, row.interval);
        ASSERT_TRUE(overdue) << row.elapsed;
        // The periods field counts those after the first, so 72000 seconds at 21600 give 2 there
        // and (1 + 2) * 100 = 300 coins.
        EXPECT_EQ(Rules::CatchUpCoins(*overdue, row.amount), row.coins) << row.elapsed;
        EXPECT_EQ(overdue->remainder, row.carried) << row.elapsed;
        // Nothing paid twice, nothing lost: paid periods and the carried rest make the time.
        EXPECT_EQ((1 + overdue->periods) * static_cast<std::int64_t>(row.interval) +
                      overdue->remainder,
                  row.elapsed);
    }
    // Due only once the whole seconds pass the interval.
    EXPECT_FALSE(Rules::OverdueBy(21600, 21600.0f));
    EXPECT_TRUE(Rules::OverdueBy(21601, 21600.0f));
}

TEST(TownTimerRules, PeriodsAreReadFromTheStoredFieldsToTheSecond) {
    const auto now = At(2024, 3, 7, 15, 0, 0) + milliseconds{500};
    // The true age is 21600.5 seconds: elapsed drops the half second, while remaining keeps it and
    // goes to -0.5. This gap is why a countdown can be over before an auto-collect town is
    // overdue.
    const Rules::Period p = Rules::Read("2024,3,7,9,0,0", 21600.0f, now);
    EXPECT_TRUE(p.running);
    EXPECT_EQ(p.elapsed, 21600);
    EXPECT_DOUBLE_EQ(p.remaining, -0.5);
    // An empty text, too few fields, a month 13 and letters all give a period that is not running,
    // with nothing remaining.
    for (const char* bad : {"", "2024,3,7", "2024,13,1,0,0,0", "a,b,c,d,e,f"}) {
        const Rules::Period none = Rules::Read(bad, 21600.0f, now);
        EXPECT_FALSE(none.running) << bad;
        EXPECT_EQ(none.remaining, 0.0) << bad;
    }
    // A night on which the clocks change is still 24 hours of fields: nothing shifts.
    EXPECT_EQ(Rules::Read("2024,3,30,12,0,0", 86400.0f, At(2024, 3, 31, 12, 0, 0)).elapsed, 86400);
    // Going back one second crosses the day, month and year. The fields are written without
    // leading zeros.
    EXPECT_EQ(Rules::StartText(At(2025, 1, 1, 0, 0, 0), 1), "2024,12,31,23,59,59");
    EXPECT_EQ(Rules::StartText(At(2024, 3, 7, 9, 5, 0), 0), "2024,3,7,9,5,0");
}

TEST(TownTimerRules, CountdownShowsHoursWithinTheDayAndTheSliderItsShare) {
    EXPECT_EQ(Rules::Countdown(3725.4), "01:02:05");
    EXPECT_EQ(Rules::Countdown(21600.0), "06:00:00");
    // 90061 seconds are a day and 3661 seconds; the day is dropped and 01:01:01 remains. The
    // slider value is the remaining share in percent: 3725.4 / 21600 * 100 = 17.247.
    EXPECT_EQ(Rules::Countdown(90061.0), "01:01:01");
    EXPECT_NEAR(Rules::SliderValue(3725.4, 21600.0f), 17.247f, 0.001f);
}

TEST(CampaignMapRules, MapAScrollsToItsFrontier) {
    // The offset shrinks along the map: (u - 3) / 30 for rows 4 and 10, (u - 2) / 30 for 11 and
    // 15, (u - 1) / 30 for 16 and 20, then u / 30 for 21 and 26. From 27 on the map is at its end.
    const std::pair<int, float> rows[] = {{1, 0.0f},        {3, 0.0f},        {4, 1 / 30.0f},
                                          {10, 7 / 30.0f},  {11, 9 / 30.0f},  {15, 13 / 30.0f},
                                          {16, 15 / 30.0f}, {20, 19 / 30.0f}, {21, 0.7f},
                                          {26, 26 / 30.0f}, {27, 1.0f},       {31, 1.0f}};
    for (const auto& [u, position] : rows)
        EXPECT_FLOAT_EQ(CampaignMap::ScrollPosition(u), position) << u;
}

TEST(CampaignMapRules, BadgesShowTheKillTargetOfTheMapsTable) {
    EXPECT_EQ(ShowEnemyCount::CountFor("CampaignMapA", "Town-24"), 12);
    EXPECT_EQ(ShowEnemyCount::CountFor("CampaignMapB", "Town-17"), 40);
    EXPECT_EQ(ShowEnemyCount::CountFor("CampaignMapC", "Town-45"), 70);
    EXPECT_EQ(ShowEnemyCount::CountFor("MainMenu", "Town-3"), 0);
    // A missing, non-numeric, too large or negative town number gives 0 instead of reading outside
    // the table.
    for (const char* bad : {"Town", "Town-", "Town-x", "Town-99", "Town--1"})
        EXPECT_EQ(ShowEnemyCount::CountFor("CampaignMapA", bad), 0) << bad;
}

TEST(CampaignIslandRules, LoadingDotsCycleAndOtherTextsStay) {
    EXPECT_EQ(UICampaignIsland::NextLoadingText("LOADING", "LOADING"), "LOADING.");
    EXPECT_EQ(UICampaignIsland::NextLoadingText("LOADING.", "LOADING"), "LOADING..");
    EXPECT_EQ(UICampaignIsland::NextLoadingText("LOADING..", "LOADING"), "LOADING...");
    EXPECT_EQ(UICampaignIsland::NextLoadingText("LOADING...", "LOADING"), "LOADING");
    EXPECT_EQ(UICampaignIsland::NextLoadingText("Please wait", "LOADING"), "Please wait");
}

TEST(CampaignChestRules, SixteenHoursCountFromTheOpeningToTheMillisecond) {
    const std::string opened =
        StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(At(2024, 3, 7, 10, 0, 0)));
    // From 10:00 to 01:59:59 the next day is one second short of 16 hours. The opening time is
    // stored as a fraction of days, so the exact 16 hours below must not fall short through
    // rounding.
    EXPECT_LT(*CampaignChest::HoursSinceOpened(opened, At(2024, 3, 8, 1, 59, 59)), 16.0);
    EXPECT_GE(*CampaignChest::HoursSinceOpened(opened, At(2024, 3, 8, 2, 0, 0)), 16.0);
    // Never opened: counted from the automation epoch, so a chest is due at once.
    EXPECT_GT(*CampaignChest::HoursSinceOpened("", At(2024, 3, 8, 2, 0, 0)), 16.0);
    // A comma as the decimal mark makes the text unreadable, which gives no value rather than a
    // wrong number of hours.
    EXPECT_FALSE(CampaignChest::HoursSinceOpened("45358,5", At(2024, 3, 8, 2, 0, 0)));
}

} // namespace
