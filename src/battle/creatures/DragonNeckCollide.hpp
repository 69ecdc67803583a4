#pragma once

#include "platform/engine/Behaviour.hpp"

// The boss dragon's neck zone (a direct child of the dragon): an arrow in it is a neck hit.
// The arrow sticks in the neck by its own rule.
class DragonNeckCollide : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
