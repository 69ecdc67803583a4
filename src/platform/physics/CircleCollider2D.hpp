#pragma once

#include "platform/physics/Collider2D.hpp"

namespace engine {

// A circle of radius (local units) centred on the offset. A non-uniform scale uses the
// larger of its x and y.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

  private:
    float radius_ = 0.5f;
};

} // namespace engine
