#pragma once

#include "platform/engine/Behaviour.hpp"

// The body zone of a figure: a body hit by the player's arrow on an enemy (one per arrow),
// or by an enemy arrow on the player; a small dragon's fire on the player.
class BodyScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
