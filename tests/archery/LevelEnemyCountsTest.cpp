/*
 * Compares the number of enemies for each level with a second copy of the tables written out here.
 * Changing the game's balance therefore means changing both. Levels count from 1 while the arrays
 * count from 0, and anything off the tables yields 0.
 */
#include "archery/LevelEnemyCounts.hpp"

#include <gtest/gtest.h>

#include <array>

TEST(LevelEnemyCounts, TablesHoldEveryLevelsTarget) {
    constexpr std::array<int, 30> islandA{
        1, 2, 1, 2,  2,  2, 3,  1,  1,  4, // map A 1-10
        4, 5, 4, 8,  4,  1, 4,  8,  6,  8, // 11-20
        8, 2, 8, 12, 12, 1, 13, 12, 12, 2, // 21-30
    };
    constexpr std::array<int, 60> islandsBC{
        16, 17, 18, 17, 10, 12, 17, 18, 18, 10, // maps B and C 1-10
        20, 19, 24, 10, 22, 20, 40, 22, 18, 24, // 11-20
        24, 26, 4,  24, 30, 24, 34, 21, 42, 36, // 21-30
        50, 35, 18, 3,  26, 24, 18, 40, 30, 40, // 31-40
        40, 18, 60, 60, 70, 60, 4,  20, 20, 20, // 41-50
        16, 16, 20, 20, 40, 50, 70, 30, 60, 5,  // 51-60
    };
    // The sizes are asserted first because the loops index both tables; a shorter one would be
    // read past its end.
    ASSERT_EQ(LevelEnemyCounts::IslandA().size(), islandA.size());
    ASSERT_EQ(LevelEnemyCounts::IslandsBC().size(), islandsBC.size());
    for (int level = 1; level <= 30; ++level) {
        // Level 13 of map A is entry 12, a target of 4.
        const auto i = static_cast<size_t>(level - 1);
        EXPECT_EQ(LevelEnemyCounts::IslandA()[i], islandA[i]) << "map A level " << level;
        EXPECT_EQ(LevelEnemyCounts::Target(0, level), islandA[i]) << "map A level " << level;
    }
    for (int level = 1; level <= 60; ++level) {
        const auto i = static_cast<size_t>(level - 1);
        EXPECT_EQ(LevelEnemyCounts::IslandsBC()[i], islandsBC[i]) << "level " << level;
        // Map B plays 1 to 30 and map C 31 to 60, both on the one table.
        EXPECT_EQ(LevelEnemyCounts::Target(1, level), islandsBC[i]) << "map B level " << level;
        // Both maps are asked for all 60 levels, so Target does not confine map B to its own half:
        // level 45 gives 70 on either.
        EXPECT_EQ(LevelEnemyCounts::Target(2, level), islandsBC[i]) << "map C level " << level;
    }
}

TEST(LevelEnemyCounts, LevelsOffTheTableHaveNoTarget) {
    EXPECT_EQ(LevelEnemyCounts::Target(0, 0), 0);
    // Level 31 exists on the longer table but not on map A's, so the limit depends on the map.
    EXPECT_EQ(LevelEnemyCounts::Target(0, 31), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(2, 61), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(3, 5), 0);
    // Unknown maps, negative ones included, give 0 instead of falling back to some table.
    EXPECT_EQ(LevelEnemyCounts::Target(-1, 5), 0);
}
