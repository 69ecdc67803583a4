#pragma once

#include "platform/engine/Vector2.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The nearest collider a ray met, or an empty result (collider nullptr, reads false).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // nullptr for a static collider
    Transform* transform = nullptr;   // the collider's transform
    Vector2 point;                    // world units
    Vector2 normal;                   // unit length, the surface normal at point
    float distance = 0.0f;            // world units from the ray's origin
    float fraction = 0.0f;            // distance over the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
