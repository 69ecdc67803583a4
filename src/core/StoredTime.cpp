/*
 * Converts between instants, local wall-clock readings, calendar fields and the two text forms in
 * which times are stored. LocalTime is the hub: the device form goes through std::tm, the network
 * form through a day count held in a double. Parsers report bad text as nullopt instead of
 * throwing. The functions keep no state of their own, so the order of calls does not matter.
 */
#include "core/StoredTime.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::local_days;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr local_days kAutomationEpoch{std::chrono::year{1899} / std::chrono::December / 30};
constexpr local_days kMinimumDate{std::chrono::year{1} / std::chrono::January / 1};
// Automation dates cover years 100 to 9999, both ends excluded.
constexpr double kFirstAutomationDate = -657435.0;
// Day 2958466 is 10000-01-01, so excluding it still admits the whole of 9999-12-31. The lower
// limit works alike: -657434.75 is 18:00 on 0100-01-01, because fractions count away from zero.
constexpr double kLastAutomationDate = 2958466.0;

// Succeeds only if the whole text is one number that fits an int: "12x", " 12" and "+12" all fail,
// while "-1" passes and is left to the caller's range checks.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

} // namespace

StoredTime::LocalTime StoredTime::ToLocalTime(std::chrono::system_clock::time_point instant) {
    const auto precise = std::chrono::floor<milliseconds>(instant);
    // Rounding down, not towards zero, keeps the remainder between 0 and 999 ms before 1970 too:
    // -1 ms becomes -1 s plus 999 ms.
    const auto whole = std::chrono::floor<seconds>(precise);
    const std::time_t time = std::chrono::system_clock::to_time_t(whole);
    std::tm fields{};
    if (localtime_r(&time, &fields) == nullptr) {
        // If the system cannot break the time down, the UTC reading stands in for the local one.
        return LocalTime{precise.time_since_epoch()};
    }
    // std::tm has no field below a second, so the milliseconds are added back here.
    return ToLocalTime(fields) + (precise - whole);
}

std::tm StoredTime::ToCalendar(LocalTime local) {
    const auto day = std::chrono::floor<days>(local);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{local - day};
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(time.hours().count());
    fields.tm_min = static_cast<int>(time.minutes().count());
    fields.tm_sec = static_cast<int>(time.seconds().count());
    fields.tm_wday = static_cast<int>(std::chrono::weekday{day}.c_encoding());
    // Counts from 0 for 1 January, so 1 March 2024 gives 60.
    fields.tm_yday =
        static_cast<int>((day - local_days{date.year() / std::chrono::January / 1}).count());
    fields.tm_isdst = -1;
    return fields;
}

StoredTime::LocalTime StoredTime::ToLocalTime(const std::tm& local) {
    const std::chrono::year_month_day date{
        std::chrono::year{local.tm_year + 1900},
        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string StoredTime::FormatDeviceTime(const std::tm& local) {
    const std::array<int, 6> fields = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour,        local.tm_min,     local.tm_sec};
    std::string text;
    for (const int field : fields) {
        if (!text.empty()) text += ',';
        text += std::to_string(field);
    }
    return text;
}

std::optional<std::tm> StoredTime::ParseDeviceTime(std::string_view text) {
    std::array<int, 6> fields{};
    std::size_t count = 0;
    while (true) {
        const auto comma = text.find(',');
        // On the last field comma is npos, and substr then takes all the remaining text.
        const auto number = ParseInt(text.substr(0, comma));
        // The count is tested before the write below, so a seventh field is refused instead of
        // running past the array. Empty fields, as in "2024,,7", fail in ParseInt.
        if (!number || count == fields.size()) return std::nullopt;
        fields[count++] = *number;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    const auto [year, month, day, hour, minute, second] = fields;
    if (count != fields.size() || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The ranges above let through days that a month lacks, such as 2023,2,29; this check refuses
    // them.
    if (!date.ok()) return std::nullopt;
    // Going through ToCalendar also fills in the weekday and day of the year, which the text does
    // not carry.
    return ToCalendar(local_days{date} + hours{hour} + minutes{minute} + seconds{second});
}

double StoredTime::ToAutomationDate(LocalTime local) {
    const std::int64_t sinceMinimum = (local - kMinimumDate).count();
    std::int64_t sinceEpoch = sinceMinimum >= 0 && sinceMinimum < kMillisecondsPerDay
                                  ? sinceMinimum
                                  : (local - kAutomationEpoch).count();
    if (sinceEpoch < 0) {
        // The remainder of a negative number is negative or zero in C++. For 1899-12-29 18:00 the
        // count is -0.25 day; taking off twice 0.75 gives -1.75, which is day -1 with a time of
        // day of 0.75.
        const std::int64_t timeOfDay = sinceEpoch % kMillisecondsPerDay;
        if (timeOfDay != 0) sinceEpoch -= (kMillisecondsPerDay + timeOfDay) * 2;
    }
    return static_cast<double>(sinceEpoch) / static_cast<double>(kMillisecondsPerDay);
}

double StoredTime::ToAutomationDate(std::chrono::system_clock::time_point instant) {
    return ToAutomationDate(ToLocalTime(instant));
}

std::optional<StoredTime::LocalTime> StoredTime::FromAutomationDate(double days) {
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(days > kFirstAutomationDate && days < kLastAutomationDate)) return std::nullopt;
    const double scaled = days * static_cast<double>(kMillisecondsPerDay);
    // The cast cuts towards zero, so half a millisecond is first added away from zero to round to
    // the nearest.
    auto sinceEpoch = static_cast<std::int64_t>(scaled + (days >= 0 ? 0.5 : -0.5));
    // Undoes the folding in ToAutomationDate: -1.75 has the remainder -0.75, and taking off twice
    // that gives -0.25 day, which is 18:00 on 1899-12-29.
    if (sinceEpoch < 0) sinceEpoch -= (sinceEpoch % kMillisecondsPerDay) * 2;
    return kAutomationEpoch + milliseconds{sinceEpoch};
}

std::string StoredTime::FormatAutomationDate(double days) {
    std::array<char, 32> buffer{};
    // The shortest form of a double needs at most 24 characters, so 32 are enough and the error
    // code can be ignored.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), days);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> StoredTime::ParseAutomationDate(std::string_view text) {
    if (text.empty()) return 0.0;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}
