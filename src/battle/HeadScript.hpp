#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Routine.hpp"

// The head zone of a figure (the player's or an enemy archer's): a head hit by the player's
// arrow on an enemy, or by an enemy arrow on the player; a small dragon's fire and a bat's
// bite on the player.
class HeadScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // The "headshotText" of the enemy pops up for 0.5 s.
    engine::Routine _Anim();
};
