#pragma once

#include "platform/engine/Vector2.hpp"

#include <vector>

namespace engine {

// One convex piece of a collider, in its object's local frame, already scaled by the
// object's scale: a circle, or a convex polygon of 3 to 8 points in either winding.
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center;
    float radius = 0.0f;
    std::vector<Vector2> points;
};

} // namespace engine
