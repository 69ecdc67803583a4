#pragma once

#include "platform/engine/Template.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

// The contact rules both kinds of enemy arrow share, after their own helmet rule.
class EnemyArrowContact {
  public:
    // The helmet force that knocks a helmet off to the left.
    static constexpr float kHelmetKnockForce = -100.0f;

    // Takes the helmet off its wearer and lets it fall, pushed to the left.
    static void KnockOff(engine::GameObject& helmet);
    // A zone of the player's figure: the arrow sticks with blood (the zone keeps it and deals
    // the damage). The raised shield: the arrow breaks and stays in it.
    static void HitPlayerOrShield(engine::GameObject& arrow, engine::Rigidbody2D* body,
                                  engine::Collider2D* ownCollider, engine::GameObject& c,
                                  const engine::Template* blood, engine::Transform& tip);
    // The arrow's y below which it is removed.
    static constexpr float kRemoveBelowY = -6.0f;
};
