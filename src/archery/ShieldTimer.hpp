#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

namespace engine {
class SpriteRenderer;
}

// The countdown of a raised shield: the shield sprite fades from full to a tenth over the
// time set last (stepping back up once at nine tenths). Whoever raised the shield hides it
// when the time is up and sets a new time for the next one. Used by the battle, the training
// range and the tutorial.
class ShieldTimer : public engine::Behaviour {
  public:
    // Seconds left, and the duration set last.
    float timeLeft = 1.2f;
    float totalTime = 1.2f;
    engine::Ref<engine::SpriteRenderer> shieldSR;

    float TimeLeft() const { return timeLeft; }
    // Sets both the time left and the duration.
    void SetTimeLeft(float seconds) {
        timeLeft = seconds;
        totalTime = seconds;
    }
    // The shield's alpha at a share r of the time left.
    static float AlphaAt(float r) { return r < 0.9f ? r + 0.1f : r; }

  protected:
    void Update() override;
};
