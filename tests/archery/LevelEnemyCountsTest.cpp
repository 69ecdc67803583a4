#include "archery/LevelEnemyCounts.hpp"

#include <gtest/gtest.h>

TEST(LevelEnemyCounts, TablesHoldEveryLevelsTarget) {
    EXPECT_EQ(LevelEnemyCounts::IslandA().size(), 30u);
    EXPECT_EQ(LevelEnemyCounts::IslandsBC().size(), 60u);
    EXPECT_EQ(LevelEnemyCounts::Target(0, 1), 1);
    EXPECT_EQ(LevelEnemyCounts::Target(0, 11), 4);
    EXPECT_EQ(LevelEnemyCounts::Target(0, 27), 13);
    EXPECT_EQ(LevelEnemyCounts::Target(0, 30), 2);
    EXPECT_EQ(LevelEnemyCounts::Target(1, 18), 22);
    EXPECT_EQ(LevelEnemyCounts::Target(1, 1), 16);
    EXPECT_EQ(LevelEnemyCounts::Target(2, 51), 16);
    EXPECT_EQ(LevelEnemyCounts::Target(2, 60), 5);
    // Maps B and C read one table.
    EXPECT_EQ(LevelEnemyCounts::Target(1, 34), LevelEnemyCounts::Target(2, 34));
}

TEST(LevelEnemyCounts, LevelsOffTheTableHaveNoTarget) {
    EXPECT_EQ(LevelEnemyCounts::Target(0, 0), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(0, 31), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(2, 61), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(3, 5), 0);
    EXPECT_EQ(LevelEnemyCounts::Target(-1, 5), 0);
}
