/*
 * Describes one circle, its centre scaled per axis and its radius by the larger scale.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    ColliderShape circle;
    circle.kind = ColliderShape::Kind::Circle;
    circle.center = {offset().x * scale.x, offset().y * scale.y};
    // Signs are dropped for the radius: 0.5 at scale (2, -3) gives 1.5.
    circle.radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    out.push_back(std::move(circle));
}

} // namespace engine
