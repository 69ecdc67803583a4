#pragma once

#include "battle/enemies/EnemyType.hpp"

#include <functional>
#include <vector>

// The waves of the endless battle by score. A row lists the archers to spawn, chosen by a
// value draw a made before the spawns, and the bats that come with them, decided by a draw b
// made after the spawns and, only when b fails a row that names it, a third draw c.
class EndlessWaveTable {
  public:
    struct Choice {
        float aBelow; // taken when a < aBelow (the first such choice)
        std::vector<EnemyType> kinds;
    };
    struct BatRule {
        float bAtMost = -1.0f; // bBats bats when b <= bAtMost
        int bBats = 0;
        float cAtMost = -1.0f; // otherwise cBats bats when c <= cAtMost (c drawn only then)
        int cBats = 0;
    };
    struct Row {
        int firstScore; // the row holds from here up to the next row's first score - 1
        std::vector<Choice> choices;
        BatRule bats;
    };

    static const std::vector<Row>& Rows();
    // The row for a score; scores below 0 take the first row.
    static const Row& RowFor(int score);
    static const std::vector<EnemyType>& Spawns(const Row& row, float a);
    // The number of bats (0 to 3); drawC is called only when the row's c test is reached.
    static int Bats(const Row& row, float b, const std::function<float()>& drawC);
    // The most archers any row spawns at once.
    static int MaxArchers();
};
