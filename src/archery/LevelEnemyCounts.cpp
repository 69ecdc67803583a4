/*
 * Looks up kill targets in two fixed tables, by island and by a level counted from 1.
 */
#include "archery/LevelEnemyCounts.hpp"

#include <array>

namespace {

constexpr std::array<int, 30> kIslandA{
    1, 2, 1, 2,  2,  2, 3,  1,  1,  4, // 1-10
    4, 5, 4, 8,  4,  1, 4,  8,  6,  8, // 11-20
    8, 2, 8, 12, 12, 1, 13, 12, 12, 2, // 21-30
};

// Island 2 gets no offset of its own: its levels are passed as 31 to 60, so level 31 reads index
// 30, which holds 50.
constexpr std::array<int, 60> kIslandsBC{
    16, 17, 18, 17, 10, 12, 17, 18, 18, 10, // 1-10
    20, 19, 24, 10, 22, 20, 40, 22, 18, 24, // 11-20
    24, 26, 4,  24, 30, 24, 34, 21, 42, 36, // 21-30
    50, 35, 18, 3,  26, 24, 18, 40, 30, 40, // 31-40
    40, 18, 60, 60, 70, 60, 4,  20, 20, 20, // 41-50
    16, 16, 20, 20, 40, 50, 70, 30, 60, 5,  // 51-60
};

// Level 1 reads index 0. Level 0, or one past the table's end, gives 0 instead of reading outside
// the table.
int At(std::span<const int> table, int level) {
    if (level < 1 || level > static_cast<int>(table.size())) return 0;
    return table[static_cast<size_t>(level - 1)];
}

} // namespace

std::span<const int> LevelEnemyCounts::IslandA() {
    return kIslandA;
}

std::span<const int> LevelEnemyCounts::IslandsBC() {
    return kIslandsBC;
}

int LevelEnemyCounts::Target(int island, int level) {
    if (island == 0) return At(kIslandA, level);
    if (island == 1 || island == 2) return At(kIslandsBC, level);
    return 0;
}
