/*
 * Converts between clock instants and fixed-width UTC text by splitting an instant into a calendar
 * day and a time of day, and adding them up again when parsing.
 */
#include "platform/sdk/UtcText.hpp"

#include <cstdio>

namespace engine {

std::string UtcText(std::chrono::system_clock::time_point instant) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one
    // millisecond before the epoch becomes 1969-12-31T23:59:59.999Z.
    const auto ms = floor<milliseconds>(instant);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss time{ms - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

std::optional<std::chrono::system_clock::time_point> ParseUtcText(std::string_view text) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0, d = 0;
    int h = 0, mi = 0, s = 0, ms = 0;
    char tail = 0;
    const std::string copy(text);
    if (text.size() != 24 ||
        std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms,
                    &tail) != 8 ||
        tail != 'Z')
        return std::nullopt;
    const year_month_day date{year{y}, month{mo}, day{d}};
    // The scan doesn't check the calendar, so 30 February gets this far and is refused here, as is
    // a leap second written as 60.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

} // namespace engine
