#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class Transform;
}

// Turning an arrow about the screen axis: toward its aim while nocked, along its velocity in
// flight. The turn is the look rotation toward the direction with the arrow's current up
// axis as the hint, kept to its part about the screen axis. An arrow whose right axis is
// within 90 degrees of the direction ends at atan2(d.y, d.x); one facing away ends at that
// plus 180 degrees, so an unrotated arrow flying left (an enemy's) turns to the mirrored
// angle and stays on that branch for its whole flight.
class FlightTurn {
  public:
    // The turn toward direction for an arrow whose up axis (in world space) is currentUp.
    // A zero direction gives the identity.
    static engine::Quaternion Toward(engine::Vector3 direction, engine::Vector3 currentUp);
    // Turns the transform toward direction (its world rotation) and returns the turn.
    static engine::Quaternion Apply(engine::Transform& arrow, engine::Vector3 direction);
    // The angle of a turn about the screen axis, in degrees, in [0, 360).
    static float ScreenAngle(engine::Quaternion turn);
    // The aim window: a turn of at most 85 degrees up or down (screen angle in [0, 85) or
    // (275, 360)).
    static bool InAimWindow(engine::Quaternion turn);

    static constexpr float kAimLimitDegrees = 85.0f;
};
