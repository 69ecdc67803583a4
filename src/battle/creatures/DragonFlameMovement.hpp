#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector2.hpp"

// A fireball of the boss dragon: pushed once toward the player, it grows as it flies and burns
// each of the player's zones it touches.
class DragonFlameMovement : public engine::Behaviour {
  public:
    static constexpr engine::Vector2 kPush{-250.0f, -150.0f};
    static constexpr float kGrowSeconds = 3.0f;
    static constexpr float kLifeSeconds = 10.0f;

  protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
