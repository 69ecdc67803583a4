#pragma once

#include "platform/anim/BezierPath.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>

namespace engine {

// Easing curves over t in [0, 1], each giving 0 at t = 0 and 1 at t = 1 (the back curves
// overshoot in between).
enum class Ease { Linear, InCubic, OutCubic, OutQuart, InBack, OutBack };

// Timed changes over scaled game time, run as routines of the behaviour that starts them:
// they stand still at time scale 0 and end with that behaviour. A tween of an object ends as
// soon as that object is destroyed; one bound to its target with On also dies with it.
class Tween {
  public:
    // The eased value of t, which is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
    // From the next frame on, calls apply with the eased progress each frame until `seconds`
    // of game time have passed; the last call gets exactly 1. Zero seconds applies 1 at once.
    // Timed as WaitForSeconds is, so a tween and a wait of the same length end together.
    static Routine Run(float seconds, Ease ease, std::function<void(float)> apply);
    // Local scale to `to`.
    static Routine Scale(GameObject& target, Vector3 to, float seconds, Ease ease);
    // World position to `to`.
    static Routine Move(GameObject& target, Vector3 to, float seconds, Ease ease);
    // World position along the path, at an even speed along its length (eased in time).
    static Routine Path(GameObject& target, BezierPath path, float seconds, Ease ease);
    // The alpha of every sprite in the target's tree to `to`, each from its own alpha.
    static Routine Alpha(GameObject& target, float to, float seconds, Ease ease);

    // Runs a tween of target on the target itself: it ends when the target is destroyed or
    // deactivated, and Kill ends it.
    static Coroutine On(GameObject& target, Routine tween);
    // Ends every tween bound to target, where it stands.
    static void Kill(GameObject& target);
};

} // namespace engine
