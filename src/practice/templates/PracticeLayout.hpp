#pragma once

#include "platform/engine/Vector3.hpp"

#include <array>

// Where the range and the tutorial stand in the world (the view is 17.78 x 10 units around
// the origin). The player's bows and the quiver draw are the battle's templates and stand where
// the battle puts them; these are the places and sorting orders of the rest.
struct PracticeLayout {
    static constexpr float kGroundY = -4.05f;
    // The player stands where the battle's bows are drawn for it.
    static constexpr engine::Vector3 kPlayerRoot{-6.4f, -3.05f, 0.0f};
    // Where a waiting arrow is made: the battle bow's arrow spot at rest.
    static constexpr engine::Vector3 kArrowStart{-5.54f, -2.33f, 0.0f};
    // The raised shield stands in front of the player.
    static constexpr engine::Vector3 kShield{-5.5f, -2.85f, 0.0f};
    static constexpr engine::Vector3 kShieldWarning{-6.3f, -0.7f, 0.0f};
    // The dummy's root stands this high; its post reaches the ground.
    static constexpr float kSamanY = -2.75f;
    static constexpr std::array<engine::Vector3, 4> kSamanSpawnPoints{{
        {1.6f, kSamanY, 0.0f},
        {3.4f, kSamanY, 0.0f},
        {5.2f, kSamanY, 0.0f},
        {7.0f, kSamanY, 0.0f},
    }};
    // The tutorial's opponent on its tower.
    static constexpr engine::Vector3 kOpponent{7.4f, -0.9f, 0.0f};

    static constexpr int kBackground = -100;
    static constexpr int kProps = -50;
    static constexpr int kFigure = 10;
    static constexpr int kArrow = 35;
    static constexpr int kShieldOrder = 40;
    static constexpr int kWorldText = 60;
};
