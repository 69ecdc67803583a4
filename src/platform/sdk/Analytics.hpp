#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// The analytics client: each event is appended as one JSON line to analytics.jsonl in the
// data folder, e.g. {"time":"2024-01-01T10:00:00.000Z","event":"Buy","params":{"Gold":5}}.
// Main thread.
class Analytics {
  public:
    // The service's predefined events.
    static constexpr std::string_view kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view kEventLevelUp = "level_up";

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    static std::filesystem::path LogFile();
};

} // namespace engine
