/*
 * Builds the stored keys of a town's timer and turns a draw into a period length.
 */
#include "archery/TownTimers.hpp"

std::string_view TownTimers::Prefix(int island) {
    return island == 0 ? kIslandAPrefix : kIslandsBCPrefix;
}

std::string TownTimers::StartTimeKey(std::string_view prefix, int town) {
    return std::string(prefix) + std::to_string(town) + "StartTime";
}

std::string TownTimers::IntervalKey(std::string_view prefix, int town) {
    return std::string(prefix) + std::to_string(town) + "TimeInterval";
}

// Both limits are strict: a draw of exactly 0.1 or 0.9 still gives 6 hours.
float TownTimers::Interval(float r) {
    if (r < 0.1f) return 14400.0f;
    if (r > 0.9f) return 28800.0f;
    return 21600.0f;
}
