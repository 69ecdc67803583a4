#pragma once

#include "platform/engine/Vector2.hpp"

namespace engine {

// One point where two solid colliders touch, as seen by the object receiving the callback.
struct ContactPoint2D {
    Vector2 point;           // world units
    Vector2 normal;          // unit length, from the incoming collider toward the receiver
    float separation = 0.0f; // world units; negative while the shapes overlap
};

} // namespace engine
