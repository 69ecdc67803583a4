#pragma once

#include "platform/engine/Vector3.hpp"

#include <array>

// Where the battle stands in the world (the view is 17.78 x 10 units around the origin), and
// the sorting orders of its pictures. Figures are placed by their pelvis.
struct BattleLayout {
    static constexpr float kGroundY = -4.05f;
    // The player stands on a low stand, so that a creature's swoop ends at his head.
    static constexpr engine::Vector3 kPlayerRoot{-6.4f, -2.45f, 0.0f};
    // The top of the player's stand.
    static constexpr float kPlayerDeckY = kPlayerRoot.y - 1.1f;
    // The player's shoulder: the pivot of the bow, which turns with the aim (the rig's bow spot).
    static engine::Vector3 PlayerBowPivot();
    // The top of the quiver on the player's back.
    static engine::Vector3 PlayerQuiverTop();
    // The raised shield stands in front of the player.
    static constexpr engine::Vector3 kShield{-5.5f, -2.25f, 0.0f};
    static constexpr std::array<engine::Vector3, 5> kSpawnPoints{{
        {1.9f, -2.3f, 0.0f},
        {3.5f, 0.6f, 0.0f},
        {5.0f, -1.9f, 0.0f},
        {6.3f, 0.5f, 0.0f}, // low enough that its archer's gift floats clear of his head
        {7.6f, -1.5f, 0.0f},
    }};
    // A gift floats 2.7 above the rightmost archer, but never higher than this: it and its
    // timer stay below the head-up band's counters.
    static constexpr float kGiftRise = 2.7f;
    static constexpr float kGiftHighestY = 2.5f;
    // The player's zones that enemy arrows aim at (centres, world units).
    static constexpr engine::Vector3 kPlayerHeadTarget{-6.42f, -1.37f, 0.0f};
    static constexpr engine::Vector3 kPlayerFeetTarget{-6.38f, -3.25f, 0.0f};

    // Sorting orders, back to front.
    static constexpr int kBackground = -100;
    static constexpr int kTower = -50;
    static constexpr int kFigure = 10; // legs; body, head, helmet, bow follow
    static constexpr int kGift = 30;
    static constexpr int kShieldOrder = 40;
    static constexpr int kWorldText = 60;
};
