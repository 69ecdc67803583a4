/*
 * Pins the plain rules behind the end screens by calling them directly with no battle running: the
 * text of a played time, the price and video offer of a revive, and the town timer's interval for
 * a given draw.
 */
#include "archery/TownTimers.hpp"
#include "battle/campaign/CampaignManager.hpp"
#include "battle/overlay/PlayTimeText.hpp"
#include "battle/RevivePrice.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

namespace {

struct TimeCase {
    int seconds;
    std::string text;
    friend std::ostream& operator<<(std::ostream& os, const TimeCase& c) {
        return os << c.seconds << " s";
    }
};

class PlayTime : public ::testing::TestWithParam<TimeCase> {};

// Hours wrap at a full day, so 90000 s, which is 25 hours, shows as 01:00:00. A negative time
// shows as zero.
TEST_P(PlayTime, ShowsHoursMinutesAndSecondsOfTheDay) {
    EXPECT_EQ(PlayTimeText::Format(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlayTime,
                         ::testing::Values(TimeCase{0, "00:00:00"}, TimeCase{65, "00:01:05"},
                                           TimeCase{3661, "01:01:01"}, TimeCase{3725, "01:02:05"},
                                           TimeCase{86399, "23:59:59"}, TimeCase{90000, "01:00:00"},
                                           TimeCase{-5, "00:00:00"}));

TEST(RevivePrice, DoublesWithEachReviveUsed) {
    EXPECT_EQ(RevivePrice::Coins(0), 250);
    EXPECT_EQ(RevivePrice::Coins(1), 500);
    EXPECT_EQ(RevivePrice::Coins(2), 1000);
    EXPECT_EQ(RevivePrice::Coins(3), 2000);
    // 250 doubled 40 times is far beyond an int, so the price must stop at the largest int instead
    // of overflowing.
    EXPECT_EQ(RevivePrice::Coins(40), std::numeric_limits<int>::max());
}

TEST(RevivePrice, VideoReviveIsOfferedForTheFirstTwoRevives) {
    EXPECT_TRUE(RevivePrice::VideoOffered(0));
    EXPECT_TRUE(RevivePrice::VideoOffered(1));
    EXPECT_FALSE(RevivePrice::VideoOffered(2));
}

// The three intervals are 4, 6 and 8 hours in seconds. The middle one already applies at a draw of
// 0.1 and still at 0.9.
TEST(TownTimer, IntervalByDraw) {
    EXPECT_FLOAT_EQ(TownTimers::Interval(0.0f), 14400.0f);
    EXPECT_FLOAT_EQ(TownTimers::Interval(0.05f), 14400.0f);
    EXPECT_FLOAT_EQ(TownTimers::Interval(0.1f), 21600.0f);
    EXPECT_FLOAT_EQ(TownTimers::Interval(0.9f), 21600.0f);
    EXPECT_FLOAT_EQ(TownTimers::Interval(0.95f), 28800.0f);
    EXPECT_FLOAT_EQ(TownTimers::Interval(1.0f), 28800.0f);
}

} // namespace
