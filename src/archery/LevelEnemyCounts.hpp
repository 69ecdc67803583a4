#pragma once

#include <span>

// The kill target of every campaign level. Map A has 30 levels; maps B and C share one
// progression of 60 levels (B plays 1 to 30, C plays 31 to 60) against one table. Static
// data: the campaign maps read it for their town badges, where no battle runs.
class LevelEnemyCounts {
  public:
    // Map A's targets, index level - 1.
    static std::span<const int> IslandA();
    // The shared targets of maps B and C, index level - 1.
    static std::span<const int> IslandsBC();
    // The target of a level on an island's table (0 map A, 1 map B, 2 map C); 0 for a level
    // outside it.
    static int Target(int island, int level);
};
