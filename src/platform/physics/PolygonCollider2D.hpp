#pragma once

#include "platform/physics/Collider2D.hpp"

namespace engine {

// A polygon through points (local units, shifted by the offset), convex or not; it is split
// into convex pieces for the simulation. A new one is the unit square.
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vector2> points_;
};

} // namespace engine
