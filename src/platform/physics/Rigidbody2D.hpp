#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/physics/Pose2D.hpp"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Collider2D;

enum class RigidbodyType2D {
    Dynamic,   // moved by gravity, forces and contacts
    Kinematic, // moved by its velocity or its transform only; pushes dynamic bodies
    Static,    // never moves in the simulation
};

enum class ForceMode2D {
    Force,   // acts during the next step only: the velocity changes by force · step / mass
    Impulse, // changes the velocity at once by impulse / mass
};

// Axes a body may not move or turn along (flags).
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A body of the 2D world on this object. Its shapes are the enabled colliders on this object
// and on descendants that have no body nearer to them (a compound body).
//
// The body exists while the component is enabled and its object active; every value can be
// set before that and is kept across deactivation. Each world step first moves kinematic and
// static bodies (and any body whose transform was set by code) to their transform's pose,
// then, after the step, writes the position and the turn about the screen axis of moving
// bodies back to their transforms. Units: world units, seconds, kilograms, degrees.
class Rigidbody2D : public Behaviour {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Changing the type keeps the mass, the velocity (zeroed for static) and any force added
    // for the next step.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // true makes the body kinematic, false dynamic.
    void SetIsKinematic(bool kinematic);

    // Kilograms (at least 0.0001). Colliders give the centre of mass and the inertia's shape,
    // never the mass, unless useAutoMass is set.
    float mass() const;
    void SetMass(float kilograms);
    // Mass from the colliders' density times area in place of the mass value.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A body that is not simulated stays in place, touches nothing and is found by no query.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);

    // The centre of mass in world units.
    Vector2 worldCenterOfMass() const;
    // The body's pose in the world: position in world units, rotation in degrees.
    Vector2 position() const;
    float rotation() const;
    // Moves the body to the pose during the next step (sweeping through what lies between,
    // for kinematic bodies), then leaves its velocity as it was.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    // The colliders this body carries now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class PhysicsModule;

    void CreateBody(b2World& world);
    void DestroyBody(b2World& world);
    void UpdateMass();
    // Makes Box2D look for this body's contacts again at the start of the next step.
    void RefreshContacts();
    // Before a step: follow the transform when code or a parent moved it.
    void ReadTransform();
    void BeforeStep(float step);
    // After a step: whether the simulation moved the body.
    bool AfterStep();
    // Whether the transform moved since the body last matched it.
    bool TransformMoved() const;
    void WriteTransform();
    int Depth() const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f; // degrees per second
    bool simulated_ = true;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;

    b2Body* body_ = nullptr;
    std::uint64_t serial_ = 0;
    std::vector<Collider2D*> colliders_;
    Vector2 pendingForce_;
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_; // radians
    // The transform's world pose when the body last matched it.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    Pose2D pose_; // the transform's pose, as the body's colliders are laid out against it
    Vector2 stepStartPosition_;
    float stepStartAngle_ = 0.0f;
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0.0f;
};

} // namespace engine
