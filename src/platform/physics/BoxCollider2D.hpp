#pragma once

#include "platform/physics/Collider2D.hpp"

namespace engine {

// A rectangle of size (local units) centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

} // namespace engine
