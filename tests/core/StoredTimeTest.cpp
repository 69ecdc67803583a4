/*
 * Checks the conversions between local times and two stored forms: a device time of six numbers
 * joined by commas, and an automation date, which counts days and holds the time of day as a
 * fraction. Values are taken to text and back and compared exactly, down to the millisecond. The
 * parsers return an optional, so malformed text gives an empty result instead of a made-up date.
 */
#include "core/StoredTime.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::local_days;

// Builds a local time with no zone attached, so expected values don't depend on the machine. The
// date isn't validated, so pass only dates that exist.
StoredTime::LocalTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0,
                         int ms = 0) {
    return local_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}} +
           std::chrono::hours{h} + std::chrono::minutes{min} + std::chrono::seconds{s} +
           std::chrono::milliseconds{ms};
}

TEST(StoredTimeTest, DeviceTimeIsSixNumbersWithoutLeadingZeros) {
    EXPECT_EQ(StoredTime::FormatDeviceTime(StoredTime::ToCalendar(At(2024, 3, 7, 9, 5, 0))),
              "2024,3,7,9,5,0");
    EXPECT_EQ(StoredTime::FormatDeviceTime(StoredTime::ToCalendar(At(2024, 12, 31, 23, 59, 59))),
              "2024,12,31,23,59,59");
}

TEST(StoredTimeTest, DeviceTimeReadsBackAsTheSameLocalDateTime) {
    const auto parsed = StoredTime::ParseDeviceTime("2024,3,7,9,5,0");
    ASSERT_TRUE(parsed);
    // The fields follow the C conventions: years count from 1900 and months from 0, so 124 and 2
    // mean March 2024. The parser also fills in the weekday, 4 for Thursday, and the day of the
    // year, 31 + 29 + 6 = 66. An isdst of -1 leaves daylight saving for the C library to decide.
    EXPECT_EQ(parsed->tm_year, 124);
    EXPECT_EQ(parsed->tm_mon, 2);
    EXPECT_EQ(parsed->tm_mday, 7);
    EXPECT_EQ(parsed->tm_hour, 9);
    EXPECT_EQ(parsed->tm_min, 5);
    EXPECT_EQ(parsed->tm_sec, 0);
    EXPECT_EQ(parsed->tm_wday, 4);
    EXPECT_EQ(parsed->tm_yday, 66);
    EXPECT_EQ(parsed->tm_isdst, -1);
    EXPECT_EQ(StoredTime::ToLocalTime(*parsed), At(2024, 3, 7, 9, 5, 0));
    const auto leapDay = StoredTime::ParseDeviceTime("2024,2,29,0,0,0");
    ASSERT_TRUE(leapDay);
    EXPECT_EQ(StoredTime::FormatDeviceTime(*leapDay), "2024,2,29,0,0,0");
}

TEST(StoredTimeTest, EmptyOrMalformedDeviceTimeIsNoTime) {
    // Refused are a wrong count of numbers, values out of range, days the calendar lacks (29
    // February 2023, 31 April), signs, spaces, other separators, year 0, and a year too large for
    // an int.
    for (const char* text :
         {"", "2024,3,7,9,5", "2024,3,7,9,5,0,1", "2024,3,7,9,5,0,", ",2024,3,7,9,5",
          "2024,13,1,0,0,0", "2023,2,29,0,0,0", "2024,4,31,0,0,0", "2024,3,7,24,0,0",
          "2024,3,7,9,60,0", "2024,3,7,9,5,60", "2024,3,7,-1,5,0", "a,b,c,d,e,f", "2024, 3,7,9,5,0",
          "2024;3;7;9;5;0", "0,1,1,0,0,0", "99999999999,1,1,0,0,0"}) {
        EXPECT_FALSE(StoredTime::ParseDeviceTime(text)) << '"' << text << '"';
    }
}

TEST(StoredTimeTest, AutomationDateCountsDaysFromTheLastDayOf1899) {
    struct Case {
        StoredTime::LocalTime local;
        double days;
    };
    // Day 0 is 30 December 1899, which makes 1 January 1900 day 2. Before day 0 the fraction still
    // counts forward from midnight: 06:00 on 29 December is day -1 with a quarter, written -1.25
    // and not -0.75. Halves and quarters are exact in binary, so the doubles can be compared with
    // ==.
    const std::vector<Case> cases = {
        {At(1899, 12, 30), 0.0},        {At(2000, 1, 1), 36526.0},    {At(2000, 1, 1, 12), 36526.5},
        {At(1900, 1, 1), 2.0},          {At(1899, 12, 29, 6), -1.25}, {At(1899, 12, 29), -1.0},
        {At(2024, 3, 7, 18), 45358.75},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredTime::ToAutomationDate(c.local), c.days) << c.days;
        EXPECT_EQ(StoredTime::FromAutomationDate(c.days), c.local) << c.days;
    }
}

TEST(StoredTimeTest, MinimumDateGivesZero) {
    // The first day of year 1 is treated as a bare time of day, so midnight is 0 and noon 0.5.
    // This does not reverse: 0 reads back as 30 December 1899.
    EXPECT_EQ(StoredTime::ToAutomationDate(At(1, 1, 1)), 0.0);
    EXPECT_EQ(StoredTime::ToAutomationDate(At(1, 1, 1, 12)), 0.5);
}

TEST(StoredTimeTest, AutomationDateTextRoundTripsToTheMillisecond) {
    const auto opened = At(2024, 3, 7, 10, 0, 0);
    const auto later = At(2024, 3, 8, 2, 0, 0);
    // Fractions such as 10/24 have no exact binary form, so the text must keep enough digits and
    // reading must round to the nearest millisecond. The 1969 time lies before the system clock's
    // epoch and so covers negative tick counts.
    for (const auto local :
         {opened, later, At(2024, 3, 7, 10, 0, 0, 123), At(1969, 7, 20, 20, 17, 40, 999)}) {
        const std::string text =
            StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(local));
        const auto days = StoredTime::ParseAutomationDate(text);
        ASSERT_TRUE(days) << text;
        EXPECT_EQ(StoredTime::FromAutomationDate(*days), local) << text;
    }
    // The parsed value can be dereferenced unchecked because the loop has already asserted it for
    // the same time.
    const auto read = StoredTime::FromAutomationDate(*StoredTime::ParseAutomationDate(
        StoredTime::FormatAutomationDate(StoredTime::ToAutomationDate(opened))));
    EXPECT_EQ(later - *read, std::chrono::hours{16});
}

TEST(StoredTimeTest, AutomationDateTextIsLocaleFreeAndEmptyReadsAsZero) {
    EXPECT_EQ(StoredTime::FormatAutomationDate(36526.5), "36526.5");
    EXPECT_EQ(StoredTime::FormatAutomationDate(0.0), "0");
    // Empty text reads as 0, but any other text that isn't wholly a number gives no value,
    // including a decimal comma, surrounding spaces and a leading plus.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"", 0.0},
        {"0", 0.0},
        {"36526.5", 36526.5},
        {"-1.25", -1.25},
        {"4.5358e4", 45358.0},
        {"36526,5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"abc", std::nullopt},
        {"+1", std::nullopt},
    };
    for (const auto& [text, days] : cases) {
        EXPECT_EQ(StoredTime::ParseAutomationDate(text), days) << '"' << text << '"';
    }
}

TEST(StoredTimeTest, AutomationDateOutsideItsYearsHasNoTime) {
    // Day 2958465 is 31 December 9999, so 2958465.999 is still accepted and 2958466 is the first
    // day refused. NaN needs care in a range check, since every ordering comparison with it is
    // false.
    for (const double days : {-657435.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(StoredTime::FromAutomationDate(days)) << days;
    }
    EXPECT_TRUE(StoredTime::FromAutomationDate(2958465.999));
}

TEST(StoredTimeTest, LocalTimeFollowsTheDeviceZone) {
    const char* saved = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string previous = saved != nullptr ? saved : "";
    // POSIX writes the offset with the sign reversed: TST-3 is three hours ahead of UTC, so
    // midnight UTC becomes 03:00. The C library picks up the change through tzset.
    setenv("TZ", "TST-3", 1);
    tzset();
    const auto instant = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1} + 500ms;
    const auto local = StoredTime::ToLocalTime(instant);
    const double days = StoredTime::ToAutomationDate(instant);
    // An unset variable and an empty one are different, so each is put back as it was. This
    // happens before the checks, so that later tests get the original zone.
    if (saved != nullptr)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(local, At(2024, 1, 1, 3, 0, 0, 500));
    EXPECT_EQ(days, StoredTime::ToAutomationDate(At(2024, 1, 1, 3, 0, 0, 500)));
}

} // namespace
