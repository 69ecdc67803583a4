/*
 * Turns a size and an offset into the four corners of one polygon in scaled units.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::abs(size.x), std::abs(size.y)};
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    // Size (2, 1), offset (1, 0) and scale (2, 1) give corners from (0, -0.5) to (4, 0.5).
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    ColliderShape box;
    for (Vector2 corner :
         {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        box.points.push_back({(o.x + corner.x) * scale.x, (o.y + corner.y) * scale.y});
    out.push_back(std::move(box));
}

} // namespace engine
