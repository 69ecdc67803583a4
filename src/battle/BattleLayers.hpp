#pragma once

// Physics layers of the battle. Player arrows and enemy arrows pass through each other and
// through arrows of their own side: the battle controller turns those layer pairs off.
// The player's fallen copy rests on the ground with shapes of its own: those touch the ground
// only, and the ground touches nothing else.
struct BattleLayers {
    static constexpr int kDefault = 0;
    static constexpr int kPlayerArrow = 8;
    static constexpr int kEnemyArrow = 9;
    static constexpr int kRagdoll = 10;
    static constexpr int kGround = 11;
};
