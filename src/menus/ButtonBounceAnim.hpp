#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"

// Draws the eye to a button: on its first frame its rectangle swells to maxSize and back
// (0.5 seconds each way, ease-in cubic); with loop set it bounces again every loopWaitTime
// seconds, counted from the start of the previous bounce.
class ButtonBounceAnim : public engine::Behaviour {
  public:
    static constexpr float kHalfBounceSeconds = 0.5f;

    engine::Vector3 maxSize{1.1f, 1.1f, 1.0f};
    bool loop = false;
    float loopWaitTime = 3.0f; // seconds

  protected:
    void Start() override;

  private:
    engine::Routine Bounce();
    engine::Routine Repeat();
};
