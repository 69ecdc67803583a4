/*
 * Looks up the bat chance by level, with one table for island 0 and one shared by islands 1 and 2.
 */
#include "battle/campaign/CampaignBatChance.hpp"

#include <algorithm>
#include <array>

namespace {
float IslandA(int level) {
    switch (level) {
    case 12:
    case 14:
        return 0.5f;
    case 13:
    case 18:
        return 0.25f;
    case 15:
    case 24:
    case 25:
    case 27:
        return 0.2f;
    case 28:
        return 0.1f;
    // Levels not listed have no bats here, whereas in the other table they get 0.2.
    default:
        return -1.0f;
    }
}

// The exclusions are tested first, so level 2 gives -1, level 4 gives 0.25 and level 1 falls
// through to 0.2. One table can serve both islands because their levels, 1 to 30 and 31 to 60, do
// not overlap.
float IslandsBC(int level) {
    static constexpr std::array never{2,  5,  7,  10, 11, 14, 15, 16, 20, 23, 26, 28,
                                      29, 30, 31, 32, 34, 38, 41, 42, 43, 45, 47, 48,
                                      49, 50, 51, 52, 53, 54, 55, 57, 58, 60};
    if (std::find(never.begin(), never.end(), level) != never.end()) return -1.0f;
    switch (level) {
    case 4:
        return 0.25f;
    case 12:
    case 19:
    case 40:
        return 0.3f;
    case 37:
        return 0.5f;
    default:
        return 0.2f;
    }
}
} // namespace

float CampaignBatChance::For(int island, int level) {
    if (island == 0) return IslandA(level);
    if (island == 1 || island == 2) return IslandsBC(level);
    return -1.0f;
}
