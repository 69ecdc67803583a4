#pragma once

#include "platform/physics/Collider2D.hpp"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule filling a size (local units) centred on the offset: two half circles joined by a
// rectangle along the direction; a capsule no longer than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

  protected:
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

  private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
