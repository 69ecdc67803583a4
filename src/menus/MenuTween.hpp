#pragma once

#include "platform/engine/Routine.hpp"

#include <functional>

// Timed changes of menu widgets over scaled game time, run as routines of the behaviour that
// starts them: they stand still at time scale 0 and end with that behaviour.
class MenuTween {
  public:
    // Easing curves over t in [0, 1], each 0 at t = 0 and 1 at t = 1.
    enum class Curve { Linear, InCubic, OutCubic, InBack };

    static float Evaluate(Curve curve, float t);

    // From the next frame on, calls apply with the eased progress each frame until `seconds`
    // of game time have passed; the last call gets exactly 1. Zero seconds applies 1 at once.
    // Timed as WaitForSeconds is, so a tween and a wait of the same length end together.
    static engine::Routine Run(float seconds, Curve curve, std::function<void(float)> apply);
};
