/*
 * Pins this object's Rigidbody2D to another body, or to the world's ground body, with a Box2D
 * revolute joint. Enabling and disabling go through PhysicsModule, while TryConnect and Disconnect
 * create and destroy the joint itself. Setters that alter the layout rebuild it from the current
 * transforms; limit changes are applied to the live joint.
 */
#include "platform/physics/HingeJoint2D.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Pose2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace engine {
namespace {
b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
} // namespace

HingeJoint2D::~HingeJoint2D() {
    if (!registered_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->AddJoint(*this);
}

void HingeJoint2D::OnDisable() {
    if (!registered_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveJoint(*this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Remembers that a body was asked for, so that TryConnect can tell a connected body that has
    // since gone from none at all, which means the ground.
    hasConnectedBody_ = body != nullptr;
    Rebuild();
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    // An explicit anchor would otherwise be overwritten by the next TryConnect.
    autoConfigure_ = false;
    Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    Rebuild();
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (!joint_) return;
    // Box2D needs lower <= upper, so limits given as 30 and -45 are passed as -45 and 30 degrees,
    // in radians.
    static_cast<b2RevoluteJoint*>(joint_)->SetLimits(
        std::min(limits.min, limits.max) * Mathf::Deg2Rad,
        std::max(limits.min, limits.max) * Mathf::Deg2Rad);
}

void HingeJoint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

void HingeJoint2D::Rebuild() {
    // Until the joint is registered the setters only store their values.
    if (!registered_) return;
    PhysicsModule* physics = PhysicsModule::Current();
    if (!physics) return;
    Disconnect(*physics);
    TryConnect(*physics);
}

bool HingeJoint2D::TryConnect(PhysicsModule& physics) {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own || !own->body_) return false;
    Rigidbody2D* other = connectedBody_.get();
    // Without this test a joint whose connected body is missing would be pinned to the ground
    // instead.
    if (hasConnectedBody_ && (!other || !other->body_)) return false;
    if (other == own) return false;

    // Laid out against the transforms, which the bodies take before the next step.
    const Pose2D ownPose = Pose2D::Of(own->transform());
    const Pose2D otherPose = other ? Pose2D::Of(other->transform()) : Pose2D{};
    const Vector3 pin = transform().TransformPoint({anchor_.x, anchor_.y, 0.0f});
    Vector2 connectedPin{pin.x, pin.y};
    if (autoConfigure_) {
        // The computed anchor is stored, so switching auto-configuration off later keeps the last
        // one. Without a connected body it is a world point.
        connectedAnchor_ =
            other ? Vector2(other->transform().InverseTransformPoint(pin)) : connectedPin;
    } else if (other) {
        connectedPin =
            other->transform().TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0.0f});
    } else {
        connectedPin = connectedAnchor_;
    }

    b2RevoluteJointDef def;
    def.bodyA = other ? other->body_ : &physics.Ground();
    def.bodyB = own->body_;
    def.localAnchorA = ToBox2D(otherPose.InverseTransformPoint(connectedPin));
    def.localAnchorB = ToBox2D(ownPose.InverseTransformPoint({pin.x, pin.y}));
    // Box2D measures the joint angle from this difference, so the pose at connection reads as 0
    // and the limits count from there: 1.5 rad against 0.5 gives a reference of 1. Each rebuild
    // takes a new zero.
    def.referenceAngle = ownPose.angle - otherPose.angle;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
    def.collideConnected = enableCollision_;
    joint_ = physics.world_->CreateJoint(&def);
    return true;
}

void HingeJoint2D::Disconnect(PhysicsModule& physics) {
    if (!joint_) return;
    // Must run before either body is destroyed, because Box2D destroys a body's joints along with
    // it and joint_ would be left dangling.
    physics.world_->DestroyJoint(joint_);
    joint_ = nullptr;
}

} // namespace engine
