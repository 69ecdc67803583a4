#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/physics/JointAngleLimits2D.hpp"

class b2Joint;

namespace engine {

class PhysicsModule;
class Rigidbody2D;

// Pins this object's Rigidbody2D to the connected body (or to a point of the world when there
// is none) at one point, about which both may turn: the joints of a ragdoll. The joint exists
// while it is enabled and both bodies are in the world; it comes back when they return.
// Changing a value rebuilds it from the bodies' poses at that moment.
class HingeJoint2D : public Behaviour {
  public:
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // The pin in this object's local frame (local units).
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // The pin in the connected body's local frame, or in world units without a connected body.
    // Setting it turns autoConfigureConnectedAnchor off.
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    // When set (the default), the connected anchor is taken where the anchor lies as the
    // joint is made, so the bodies keep their places.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    // The turn of this body against the connected one, from their turn as the joint was made.
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    // Whether the two bodies also collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // Whether the joint is in the world now.
    bool isConnected() const { return joint_ != nullptr; }
    // The turn of this body against the connected one, in degrees, from their turn as the
    // joint was made; 0 while it is not connected.
    float jointAngle() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsModule;

    bool TryConnect(PhysicsModule& physics);
    void Disconnect(PhysicsModule& physics);
    void Rebuild();

    Ref<Rigidbody2D> connectedBody_;
    bool hasConnectedBody_ = false; // set, even if since destroyed
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool enableCollision_ = false;
    bool registered_ = false;
    b2Joint* joint_ = nullptr;
};

} // namespace engine
