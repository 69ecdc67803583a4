/*
 * Expresses a collider's placement in its body's frame and tells whether two such placements are
 * close enough to count as one.
 */
#include "platform/physics/ShapeFrame.hpp"

#include "platform/engine/Transform.hpp"

#include <cmath>

namespace engine {
namespace {
constexpr float kTolerance = 1e-4f;

bool Close(Vector2 a, Vector2 b) {
    return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance;
}
} // namespace

ShapeFrame ShapeFrame::Between(const Transform& transform, const Pose2D& body) {
    const Vector3 p = transform.position();
    const Quaternion q = transform.rotation();
    const Vector3 s = transform.lossyScale();
    // Dropping z below is what yields a mirror: turned 180 degrees about the y axis, right becomes
    // (-1, 0, 0) and up stays, so in an unturned body axisX is (-1, 0).
    const Vector3 ex = q * Vector3::right();
    const Vector3 ey = q * Vector3::up();
    ShapeFrame f;
    f.origin = body.InverseTransformPoint({p.x, p.y});
    f.axisX = body.InverseTransformDirection({ex.x, ex.y});
    f.axisY = body.InverseTransformDirection({ey.x, ey.y});
    f.scale = {s.x, s.y};
    return f;
}

bool ShapeFrame::Near(const ShapeFrame& other) const {
    return Close(origin, other.origin) && Close(axisX, other.axisX) && Close(axisY, other.axisY) &&
           Close(scale, other.scale);
}

} // namespace engine
