#pragma once

#include <string>
#include <string_view>

// The coin timers of the campaign towns (one town per level): their stored keys and the
// length of a new period. The battle starts a town's timer when its level is first won; the
// campaign maps run and restart it.
class TownTimers {
  public:
    // Keys prefix + town + "StartTime" (device-clock text) and prefix + town + "TimeInterval"
    // (float seconds). Maps B and C share one prefix; their town numbers never overlap.
    static constexpr std::string_view kIslandAPrefix = "Campaign_A_Town";
    static constexpr std::string_view kIslandsBCPrefix = "CampaignTown";

    // The prefix of an island's towns (0 map A, 1 map B, 2 map C).
    static std::string_view Prefix(int island);
    static std::string StartTimeKey(std::string_view prefix, int town);
    static std::string IntervalKey(std::string_view prefix, int town);

    // The length of a new period by one draw r in [0, 1]: 4, 6 or 8 hours, in seconds.
    static float Interval(float r);
};
