#pragma once

#include "platform/engine/Behaviour.hpp"

// The leg zone of a figure: a leg hit by the player's arrow on an enemy (one per arrow), or
// by an enemy arrow on the player; a bat's bite on the player.
class LegScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
