/*
 * Turns the outline into scaled convex shapes for the base collider, which is told through
 * ShapeChanged when the points are replaced.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include "platform/physics/ConvexDecomposition.hpp"

namespace engine {
namespace {
// Box2D's default limit on the vertices of one polygon.
constexpr int kMaxPiecePoints = 8;
}

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    // The offset is scaled too: point (0.5, 0.5) with offset (1, 0) and scale (2, 2) gives (3, 1).
    for (Vector2 p : points_)
        outline.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
    for (auto& piece : ConvexDecomposition::Split(std::move(outline), kMaxPiecePoints)) {
        ColliderShape shape;
        shape.points = std::move(piece);
        out.push_back(std::move(shape));
    }
}

} // namespace engine
