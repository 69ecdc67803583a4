#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/ShapeFrame.hpp"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Rigidbody2D;
class Transform;

// A shape of the 2D world on this object. It is part of the nearest enabled Rigidbody2D on
// its object or up its hierarchy; without one it stands alone as a static shape that follows
// its transform. Solid colliders collide and raise OnCollisionEnter2D/Exit2D; triggers
// collide with nothing and raise OnTriggerEnter2D/Stay2D/Exit2D (also against kinematic and
// static shapes, and between two triggers). The callbacks go, after the step, to both
// colliders' objects and to the objects of their bodies.
//
// The shape is built from the values below and the transform's scale; it is rebuilt when
// they change. Disabling the component (or deactivating its object) takes it out of the world.
class Collider2D : public Behaviour {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local frame, in local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Kilograms per square world unit; shapes the centre of mass and the inertia.
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is part of; nullptr when it stands alone or is not in the world.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // Whether the world point lies inside the shape as the world last placed it.
    bool OverlapPoint(Vector2 point) const;
    // Unique for the run; orders pairs.
    std::uint64_t id() const { return id_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape's convex pieces in the object's local frame, scaled by scale (the
    // transform's lossy scale): offset and sizes times scale, radii times the larger |scale|.
    virtual void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const = 0;
    // Subclasses call this when a shape value changed.
    void ShapeChanged();

  private:
    friend class PhysicsModule;
    friend class Rigidbody2D;

    void CreateFixtures(b2Body& host, const ShapeFrame& frame);
    void DestroyFixtures();
    void CreateOwnBody(b2World& world);
    void DestroyOwnBody(b2World& world);
    // A standalone collider's body takes the transform's pose when it moved; true if it did.
    bool FollowTransform();
    // The pose of the transform whose body carries the shapes.
    Pose2D HostPose() const;
    void RecordChain();
    bool ChainIntact() const;
    void Refilter();

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    std::uint64_t id_;
    bool registered_ = false;
    Rigidbody2D* attached_ = nullptr;
    b2Body* host_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    ShapeFrame frame_;
    int layer_ = 0;
    // From this transform up to its body's (or to the root): a change means re-attaching.
    std::vector<const Transform*> chain_;
    // The transform's world pose when a standalone collider's own body last matched it.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace engine
