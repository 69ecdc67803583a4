#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/physics/Pose2D.hpp"

namespace engine {

class Transform;

// Where a collider's shapes lie in the frame of the body that carries them: a rigid map (a
// turn, or a mirror for flipped objects, and a shift) from the collider's scaled local frame
// into the body's frame, and the scale the shapes were built with.
struct ShapeFrame {
    Vector2 origin;
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    Vector2 scale{1.0f, 1.0f};

    // The frame of the collider on transform within a body at pose.
    static ShapeFrame Between(const Transform& transform, const Pose2D& body);
    Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Equal up to rounding (1e-4 in every value).
    bool Near(const ShapeFrame& other) const;
};

} // namespace engine
