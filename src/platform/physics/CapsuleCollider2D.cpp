/*
 * Builds a capsule out of two circles and a rectangle, or a single circle when it is too short for
 * that. Both setters end in ShapeChanged, so a live collider is rebuilt.
 */
#include "platform/physics/CapsuleCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = {std::abs(size.x), std::abs(size.y)};
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    const Vector2 center{offset().x * scale.x, offset().y * scale.y};
    const float width = size_.x * std::abs(scale.x);
    const float height = size_.y * std::abs(scale.y);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // Measured after scaling, so the scale can turn a capsule into a circle: 0.5 by 1 upright at
    // scale (2, 1) becomes 1 by 1, and half is 0.
    const float across = vertical ? width : height;
    const float along = vertical ? height : width;
    const float radius = across * 0.5f;
    const float half = std::max(0.0f, along * 0.5f - radius);
    ColliderShape end;
    end.kind = ColliderShape::Kind::Circle;
    if (half <= 0.0f) {
        end.center = center;
        end.radius = std::max(across, along) * 0.5f;
        out.push_back(std::move(end));
        return;
    }
    const Vector2 axis = vertical ? Vector2{0.0f, half} : Vector2{half, 0.0f};
    const Vector2 side = vertical ? Vector2{radius, 0.0f} : Vector2{0.0f, radius};
    end.radius = radius;
    end.center = center + axis;
    out.push_back(end);
    end.center = center - axis;
    out.push_back(end);
    // At 0.5 by 1 and scale 1, radius and half are both 0.25: the circles sit 0.25 either side of
    // the centre and this box is 0.5 by 0.5.
    ColliderShape body;
    body.points = {center - axis - side, center - axis + side, center + axis + side,
                   center + axis - side};
    out.push_back(std::move(body));
}

} // namespace engine
