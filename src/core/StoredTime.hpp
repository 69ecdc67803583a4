#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The stored forms of times. All text is locale-free.
class StoredTime {
  public:
    // A local wall-clock reading, to the millisecond.
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    // The device's local wall clock at instant.
    static LocalTime ToLocalTime(std::chrono::system_clock::time_point instant);
    // The calendar fields of local (tm_isdst is -1: unknown).
    static std::tm ToCalendar(LocalTime local);
    static LocalTime ToLocalTime(const std::tm& local);

    // Device-clock form: year, month, day, hour, minute, second joined by "," without leading
    // zeros, e.g. "2024,3,7,9,5,0".
    static std::string FormatDeviceTime(const std::tm& local);
    // nullopt for the empty text (no time set) and for anything that is not six valid fields.
    static std::optional<std::tm> ParseDeviceTime(std::string_view text);

    // Network-time form: the automation date, days since 1899-12-30 00:00 local time (before
    // that day the whole days count down while the fraction still counts the time of day).
    // A time on 0001-01-01, the "no time" minimum date among them, counts from 1899-12-30, so
    // the minimum date gives 0.
    static double ToAutomationDate(LocalTime local);
    static double ToAutomationDate(std::chrono::system_clock::time_point instant);
    // The local time of days, to the nearest millisecond; nullopt outside years 100 to 9999.
    static std::optional<LocalTime> FromAutomationDate(double days);
    // The shortest text that reads back as the same number.
    static std::string FormatAutomationDate(double days);
    // The empty text reads as 0; nullopt for text that is not a number.
    static std::optional<double> ParseAutomationDate(std::string_view text);
};
