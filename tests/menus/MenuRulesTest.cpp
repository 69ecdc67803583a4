/*
 * Checks the menu's pure calculations by calling them directly with tables of inputs and expected
 * results, with no game started. They cover the kill/death ratio, the daily reward with its streak
 * and day numbers, and the easing curves of tweens. The cases sit mostly at the edges where a rule
 * changes, such as a cap, a tie in rounding or the turn of a year.
 */
#include "menus/DailyRewardController.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/anim/Tween.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

TEST(KillDeathRatio, RoundsHalvesToTheEvenNeighbourAndReportsTheKillsWithNoDeaths) {
    struct Case {
        int kills, deaths, ratio;
    };
    // 7/2 is 3.5 and goes up to 4, while 5/2 is 2.5 and goes down to 2. The largest int over 1
    // must come back unchanged, which a float quotient could not do, as it would round past the
    // int range.
    const Case cases[] = {
        {7, 2, 4},
        {5, 2, 2},
        {3, 2, 2},
        {1, 2, 0},
        {9, 2, 4},
        {11, 2, 6},
        {10, 3, 3},
        {0, 5, 0},
        {7, 0, 7},
        {0, 0, 0},
        {std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIMainMenu::KillDeathRatio(c.kills, c.deaths), c.ratio)
            << c.kills << " kills, " << c.deaths << " deaths";
}

TEST(DailyRewardRules, CoinsAndDiamondsGrowWithTheStreakUpToTheirCaps) {
    struct Case {
        int day, coins, diamonds;
    };
    // Coins are 1000 for each day up to 15000 on day 15. Diamonds are the day plus one, so day 7
    // already reaches the cap of 8.
    const Case cases[] = {{1, 1000, 2},   {2, 2000, 3},   {7, 7000, 8},  {8, 8000, 8},
                          {14, 14000, 8}, {15, 15000, 8}, {40, 15000, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRewardController::GetRewardCoinCount(c.day), c.coins) << "day " << c.day;
        EXPECT_EQ(DailyRewardController::GetRewardDiamondCount(c.day), c.diamonds)
            << "day " << c.day;
    }
}

TEST(DailyRewardRules, TheStreakGoesOnOnlyFromTheDayBefore) {
    struct Case {
        int lastDayOfYear, today, lastDay, day;
    };
    // No year is passed in, so both 365 and 366 count as the day before day 1. A broken streak
    // starts again at 1, not 0.
    const Case cases[] = {
        {0, 57, 0, 1},    // the first run ever
        {100, 101, 5, 6}, // the next day
        {100, 103, 5, 1}, // a day missed
        {100, 99, 5, 1},  // the clock went back
        {365, 1, 9, 10},  // over the new year
        {366, 1, 9, 10},  // over the new year after a leap year
        {364, 1, 9, 1},   // the last day of the year missed
        {1, 2, 40, 41},   // no upper bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardController::StreakDay(c.lastDayOfYear, c.today, c.lastDay), c.day)
            << c.lastDayOfYear << " -> " << c.today;
}

TEST(DailyRewardRules, DaysOfTheYearCountFromTheFirstOfJanuary) {
    using namespace std::chrono;
    // Late in the evening, so that a day rounded up instead of cut off would show as one too many.
    auto at = [](year_month_day d) { return TimeManager::DateTime{local_days{d}} + hours{23}; };
    EXPECT_EQ(DailyRewardController::DayOfYear(at(year{2023} / January / 1)), 1);
    // January, February and March of 2023 have 31 + 28 + 31 = 90 days, and the tenth of April
    // makes 100.
    EXPECT_EQ(DailyRewardController::DayOfYear(at(year{2023} / April / 10)), 100);
    EXPECT_EQ(DailyRewardController::DayOfYear(at(year{2023} / December / 31)), 365);
    EXPECT_EQ(DailyRewardController::DayOfYear(at(year{2024} / December / 31)), 366);
}

TEST(TweenCurves, StartAtZeroAndEndAtOne) {
    using C = engine::Ease;
    for (const C curve : {C::Linear, C::InCubic, C::OutCubic, C::OutQuart, C::InBack, C::OutBack}) {
        EXPECT_FLOAT_EQ(engine::Tween::Evaluate(curve, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::Tween::Evaluate(curve, 1.0f), 1.0f);
    }
    // Half cubed is 0.125, and the out curve is its mirror, 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(engine::Tween::Evaluate(C::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(engine::Tween::Evaluate(C::OutCubic, 0.5f), 0.875f);
    EXPECT_LT(engine::Tween::Evaluate(C::InBack, 0.3f), 0.0f); // it draws back before it goes
}

} // namespace
