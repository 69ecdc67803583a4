#pragma once

#include "platform/engine/Vector3.hpp"

namespace engine {
class GameObject;
} // namespace engine

// The looks every archer's arrows share: the flames of a burning arrow and the blood spray of
// a hit.
class ArrowEffects {
  public:
    // Flames licking back from the head of an arrow, as the child "fireAnim" at head (local
    // position), hidden until the arrow burns: a flickering flame rides on the head and
    // sparks trail behind it in the world.
    static engine::GameObject& AddFlames(engine::GameObject& arrow, engine::Vector3 head,
                                         int sortingOrder);
    // A short spray of drops along the effect's forward axis (the arrow turns the effect so
    // that it sprays back toward the shooter), built under root.
    static void BuildBlood(engine::GameObject& root, int sortingOrder);
};
