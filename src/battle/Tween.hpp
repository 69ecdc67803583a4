#pragma once

#include "battle/Ease.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>

// Timed changes over game time, run as routines of the behaviour that starts them: they
// stand still at time scale 0 and end with that behaviour.
class Tween {
  public:
    // From the next frame on, calls apply with the eased progress each frame until `seconds`
    // of game time have passed; the last call gets exactly 1. Zero seconds applies 1 at once.
    static engine::Routine Run(float seconds, Ease ease, std::function<void(float)> apply);
    // Local scale to `to`; ends early when the target is destroyed.
    static engine::Routine Scale(engine::GameObject& target, engine::Vector3 to, float seconds,
                                 Ease ease);
    // World position to `to`; ends early when the target is destroyed.
    static engine::Routine Move(engine::GameObject& target, engine::Vector3 to, float seconds,
                                Ease ease);

    // Slack in the comparison of clock values, as the frame loop's waits use.
    static constexpr double kTimeEpsilon = 1e-9;
};
