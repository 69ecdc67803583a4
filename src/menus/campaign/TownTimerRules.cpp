/*
 * Does the timer arithmetic without any state: the caller passes in the clock reading, the stored
 * text and the interval. Read yields the elapsed seconds that OverdueBy splits into periods, and
 * StartText turns the remainder back into a stored start time.
 */
#include "menus/campaign/TownTimerRules.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

} // namespace

TownTimerRules::Period TownTimerRules::Read(std::string_view startText, float interval,
                                            StoredTime::LocalTime now) {
    Period period;
    const auto fields = StoredTime::ParseDeviceTime(startText);
    if (!fields) return period;
    using namespace std::chrono;
    const StoredTime::LocalTime start = StoredTime::ToLocalTime(*fields);
    const duration<double> since = now - start;
    period.running = true;
    // A start time later than now gives a negative elapsed and more than a full interval
    // remaining; OverdueBy then reports nothing due.
    period.elapsed = static_cast<std::int64_t>(std::trunc(since.count()));
    period.remaining = static_cast<double>(interval) - since.count();
    return period;
}

int TownTimerRules::BubbleAmount(const std::array<int, 3>& amounts, float r) {
    // Both limits are strict, so draws of exactly 0.1f and 0.9f give the middle amount.
    if (r < 0.1f) return amounts[0];
    if (r > 0.9f) return amounts[2];
    return amounts[1];
}

std::optional<TownTimerRules::Overdue> TownTimerRules::OverdueBy(std::int64_t elapsed,
                                                                 float interval) {
    const auto whole = static_cast<std::int64_t>(interval);
    // An interval under one second truncates to 0 and stops here, before the divisions below.
    if (whole <= 0 || elapsed - whole <= 0) return std::nullopt;
    const std::int64_t over = elapsed - whole;
    return Overdue{over / whole, over % whole};
}

std::int64_t TownTimerRules::CatchUpCoins(const Overdue& overdue, int amount) {
    return (1 + overdue.periods) * static_cast<std::int64_t>(amount);
}

std::string TownTimerRules::Countdown(double remaining) {
    // 3725.9 s becomes 3725 and shows as 01:02:05; 90000 s wraps past the day and shows as
    // 01:00:00.
    const auto total = static_cast<std::int64_t>(std::trunc(remaining));
    const auto hours = static_cast<int>((total % kSecondsPerDay) / 3600);
    const auto minutes = static_cast<int>((total % 3600) / 60);
    const auto seconds = static_cast<int>(total % 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

float TownTimerRules::SliderValue(double remaining, float interval) {
    return static_cast<float>(remaining * 100.0) / interval;
}

std::string TownTimerRules::StartText(StoredTime::LocalTime now, std::int64_t secondsAgo) {
    return StoredTime::FormatDeviceTime(
        StoredTime::ToCalendar(now - std::chrono::seconds(secondsAgo)));
}
