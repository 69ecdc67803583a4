#pragma once

#include "core/StoredTime.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The arithmetic of the town coin timers. Times are local wall-clock fields compared field
// by field, so a daylight-saving change moves no timer.
class TownTimerRules {
  public:
    // A town's current period, read at a moment.
    struct Period {
        // False when the start time is empty or unreadable: the town has no timer.
        bool running = false;
        // Whole seconds since the period began, truncated toward zero.
        std::int64_t elapsed = 0;
        // Seconds until the period ends, with fractions; 0 without a timer.
        double remaining = 0.0;
    };
    static Period Read(std::string_view startText, float interval, StoredTime::LocalTime now);

    // A bubble's coins by one draw r in [0, 1]: the low, usual or high amount.
    static int BubbleAmount(const std::array<int, 3>& amounts, float r);

    // How an auto-collect town is paid once its period is over by at least a whole second:
    // the first period, `periods` more whole periods of its own interval, and the seconds
    // beyond them carried into the next period.
    struct Overdue {
        std::int64_t periods = 0;
        std::int64_t remainder = 0;
    };
    static std::optional<Overdue> OverdueBy(std::int64_t elapsed, float interval);
    // The coins of an overdue town: one amount for the first period and one for each more.
    static std::int64_t CatchUpCoins(const Overdue& overdue, int amount);

    // "HH:MM:SS" of the whole seconds of remaining, the hours within the day.
    static std::string Countdown(double remaining);
    // The slider's value on its 0 to 100 range (the slider clamps it).
    static float SliderValue(double remaining, float interval);

    // The device-clock text of now less some whole seconds.
    static std::string StartText(StoredTime::LocalTime now, std::int64_t secondsAgo);
};
