#pragma once

#include <string_view>

// How far the campaign has come: the highest unlocked level of each island (map A keeps its
// own; maps B and C share one progression) and the names of levels in analytics. Read by the
// battle and by the campaign maps.
class CampaignProgress {
  public:
    static constexpr std::string_view kIslandAUnlockedLevelKey = "Campaign_A_UnlockedLevel";
    static constexpr std::string_view kIslandsBCUnlockedLevelKey = "CampaignUnlockedLevel";

    // The stored key of an island's frontier (0 map A, 1 map B, 2 map C).
    static std::string_view UnlockedLevelKey(int island);
    // The highest unlocked level of an island; 1 before any level is won.
    static int UnlockedLevel(int island);
    static void SetUnlockedLevel(int island, int level);
    // Levels in analytics: this prefix and the level number ("CampaignA_7").
    static std::string_view LevelPrefix(int island);
};
