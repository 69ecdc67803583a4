/*
 * Flattens a 3D transform to a position and an angle, and takes world points and directions into
 * that frame.
 */
#include "platform/physics/Pose2D.hpp"

#include "platform/engine/Transform.hpp"

#include <cmath>

namespace engine {

Pose2D Pose2D::Of(const Transform& transform) {
    const Vector3 p = transform.position();
    return {{p.x, p.y}, AngleOf(transform.rotation())};
}

float Pose2D::AngleOf(Quaternion rotation) {
    const Vector3 right = rotation * Vector3::right();
    return std::atan2(right.y, right.x);
}

Vector2 Pose2D::InverseTransformPoint(Vector2 world) const {
    return InverseTransformDirection(world - position);
}

Vector2 Pose2D::InverseTransformDirection(Vector2 world) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Turns by -angle: at 90 degrees, c is 0 and s is 1, so (0, 2) becomes (2, 0).
    return {c * world.x + s * world.y, -s * world.x + c * world.y};
}

} // namespace engine
