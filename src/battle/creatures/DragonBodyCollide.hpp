#pragma once

#include "platform/engine/Behaviour.hpp"

// The boss dragon's body zone (a child or grandchild of the dragon): an arrow in it costs the
// dragon 1 of health and vanishes.
class DragonBodyCollide : public engine::Behaviour {
  public:
    static constexpr float kDamage = 1.0f;

  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
