#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector2.hpp"

namespace engine {

class Transform;

// A transform's pose as the 2D world sees it: world x and y, and the turn of its right axis
// about the screen axis in radians, counter-clockwise.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;

    static Pose2D Of(const Transform& transform);
    // The turn of the rotation's right axis about the screen axis, in radians.
    static float AngleOf(Quaternion rotation);
    // A world point in this pose's frame.
    Vector2 InverseTransformPoint(Vector2 world) const;
    // A world direction in this pose's frame.
    Vector2 InverseTransformDirection(Vector2 world) const;
};

} // namespace engine
