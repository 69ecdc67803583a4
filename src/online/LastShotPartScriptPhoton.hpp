#pragma once

#include "platform/engine/Behaviour.hpp"

// On each body part of the duel's figures: an arrow entering the part is held by it, and the
// part is remembered as the last one hit, which takes the hardest push when the figure falls.
class LastShotPartScriptPhoton : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
