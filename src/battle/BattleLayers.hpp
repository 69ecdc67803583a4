#pragma once

// Physics layers of the battle. Player arrows and enemy arrows pass through each other and
// through arrows of their own side: the battle controller turns those layer pairs off.
struct BattleLayers {
    static constexpr int kDefault = 0;
    static constexpr int kPlayerArrow = 8;
    static constexpr int kEnemyArrow = 9;
};
