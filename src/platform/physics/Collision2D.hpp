#pragma once

#include "platform/physics/ContactPoint2D.hpp"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a collision callback receives. "Incoming" is the other party; "other" names the
// receiver's own side. The pointers are valid for the duration of the callback only.
class Collision2D {
  public:
    Collider2D* collider = nullptr;        // the incoming collider
    Collider2D* otherCollider = nullptr;   // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;      // the incoming body; nullptr for a static collider
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body; nullptr for a static collider
    GameObject* gameObject = nullptr;      // the incoming collider's object
    // Touching points at the step the contact began; empty for an exit.
    std::vector<ContactPoint2D> contacts;
    // Velocity of the incoming body minus the receiver's, in world units per second, before
    // the step resolved the contact.
    Vector2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
