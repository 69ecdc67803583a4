/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while one exists, so
 * the setters work before CreateBody and after DestroyBody. Around a world step the body goes
 * through ReadTransform, BeforeStep, AfterStep and WriteTransform, in that order. syncedPosition_
 * and syncedRotation_ hold the pose on which transform and body last agreed, which is how a move
 * by code is noticed. Angles are radians inside Box2D, in pose_ and in moveRotation_, and degrees
 * in the public calls.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/physics/PhysicsModule.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace engine {
namespace {
// Keeps the division by mass in AddForce finite; Box2D would also turn a set mass of zero into 1
// kg.
constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

bool SameRotation(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (!body_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveBody(*this, false);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveBody(*this, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // SetType recomputes the mass from the colliders, so the chosen mass has to be put back
    // afterwards. UpdateMass reads type_, which is already the new one.
    UpdateMass();
    RefreshContacts();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() const {
    return useAutoMass_ && body_ ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
    mass_ = std::max(kMinMass, kilograms);
    UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromBox2D(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToBox2D(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!body_) return;
    body_->SetEnabled(simulated);
    if (simulated) RefreshContacts();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (!body_) return;
    // SetFixedRotation also resets the mass to what the colliders give, hence the UpdateMass after
    // it. Frozen position axes have no Box2D counterpart; BeforeStep and AfterStep enforce them.
    body_->SetFixedRotation(freezeRotation());
    UpdateMass();
}

bool Rigidbody2D::freezeRotation() const {
    return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    const int flag = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    const int set = static_cast<int>(constraints_);
    // With FreezePosition (3) set, freezing gives 3 | 4 = 7 and unfreezing gives 7 & ~4 = 3, so
    // the position flags survive.
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? set | flag : set & ~flag));
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromBox2D(body_->GetPosition()) : Pose2D::Of(transform()).position;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromBox2D(body_->GetWorldCenter()) : position();
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : Pose2D::Of(transform()).angle) * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees * Mathf::Deg2Rad;
}

// A force adds up in pendingForce_ until the next BeforeStep, while an impulse changes the
// velocity now: 6 on a body of 2 kg adds 3 units per second. Without a Box2D body the impulse goes
// into velocity_, where CreateBody picks it up.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        pendingForce_ += force;
        return;
    }
    if (type_ == RigidbodyType2D::Dynamic) SetVelocity(velocity() + force / mass());
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::CreateBody(b2World& world) {
    const Transform& t = transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    pose_ = {{syncedPosition_.x, syncedPosition_.y}, Pose2D::AngleOf(syncedRotation_)};
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position = ToBox2D(pose_.position);
    def.angle = pose_.angle;
    def.linearVelocity = ToBox2D(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.CreateBody(&def);
    UpdateMass();
}

void Rigidbody2D::DestroyBody(b2World& world) {
    // Read through the getters while body_ is still set; once it is null they return the old
    // fields.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    world.DestroyBody(body_);
    body_ = nullptr;
}

// Box2D derives mass, centre and inertia from the colliders; this keeps the centre and scales the
// inertia to the chosen mass. With mass_ 6 and colliders giving mass 2 and inertia 0.5, the factor
// is 3 and the inertia becomes 1.5.
void Rigidbody2D::UpdateMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0.0f) {
        data.I *= mass_ / data.mass;
    } else {
        // No collider adds mass, so there is no shape to scale: the body becomes a point mass at
        // its origin, which no torque can turn.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::RefreshContacts() {
    // Setting the pose the body already has moves nothing but makes Box2D look for new contacts.
    // body_ must not be null.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

void Rigidbody2D::ReadTransform() {
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (p == syncedPosition_ && SameRotation(q, syncedRotation_)) return;
    syncedPosition_ = p;
    syncedRotation_ = q;
    pose_ = {{p.x, p.y}, Pose2D::AngleOf(q)};
    body_->SetTransform(ToBox2D(pose_.position), pose_.angle);
    // SetTransform leaves a sleeping body asleep, and it would not react at its new place.
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

// Turns a pending move into the velocity that covers the distance in one step: from x = 2 to x = 3
// in 0.02 s is 50 units per second. step must be above zero.
void Rigidbody2D::BeforeStep(float step) {
    stepStartPosition_ = FromBox2D(body_->GetPosition());
    stepStartAngle_ = body_->GetAngle();
    if (type_ == RigidbodyType2D::Dynamic && pendingForce_ != Vector2{})
        body_->ApplyForceToCenter(ToBox2D(pendingForce_), true);
    // Cleared for every body type, so a force given to a kinematic or static body is dropped, not
    // saved up.
    pendingForce_ = {};
    if (movePosition_ || moveRotation_) {
        savedVelocity_ = FromBox2D(body_->GetLinearVelocity());
        savedAngularVelocity_ = body_->GetAngularVelocity();
        if (movePosition_)
            body_->SetLinearVelocity(ToBox2D((*movePosition_ - stepStartPosition_) / step));
        if (moveRotation_) body_->SetAngularVelocity((*moveRotation_ - stepStartAngle_) / step);
        body_->SetAwake(true);
    }
    // Box2D keeps turning a fixed-rotation body at an angular velocity set on it.
    if (freezeRotation() && body_->GetAngularVelocity() != 0.0f) body_->SetAngularVelocity(0.0f);
    // Comes after the move so that a frozen axis wins over MovePosition.
    b2Vec2 v = body_->GetLinearVelocity();
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.0f;
    if (v != body_->GetLinearVelocity()) body_->SetLinearVelocity(v);
}

// Puts a moved body exactly on its target, as contacts or Box2D's limit on travel per step may
// have stopped it short. Frozen axes then go back to their start: a move from (1, 1) to (4, 5)
// with X frozen ends at (1, 5).
bool Rigidbody2D::AfterStep() {
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    const bool moving = movePosition_ || moveRotation_;
    if (movePosition_) p = ToBox2D(*movePosition_);
    if (moveRotation_) a = *moveRotation_;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX))
        p.x = stepStartPosition_.x;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY))
        p.y = stepStartPosition_.y;
    if (p != body_->GetPosition() || a != body_->GetAngle()) body_->SetTransform(p, a);
    if (moving) {
        // The velocity set for the move served that step alone; without this the body would fly on
        // with it.
        body_->SetLinearVelocity(ToBox2D(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
        movePosition_.reset();
        moveRotation_.reset();
    }
    return FromBox2D(p) != stepStartPosition_ || a != stepStartAngle_;
}

bool Rigidbody2D::TransformMoved() const {
    const Transform& t = transform();
    return t.position() != syncedPosition_ || !SameRotation(t.rotation(), syncedRotation_);
}

void Rigidbody2D::WriteTransform() {
    Transform& t = transform();
    const b2Vec2 p = body_->GetPosition();
    t.SetPosition({p.x, p.y, t.position().z});
    const Quaternion q = t.rotation();
    // Adds just the difference about the screen axis, so a tilt about the other axes is kept: a
    // transform at 30 degrees and a body at 45 give a turn of 15.
    const float turn = body_->GetAngle() - Pose2D::AngleOf(q);
    if (turn != 0.0f)
        t.SetRotation(
            (Quaternion::AngleAxis(turn * Mathf::Rad2Deg, Vector3::forward()) * q).normalized());
    // Read back from the transform, not taken from the body: any rounding in the transform would
    // otherwise look like a move by code to the exact test in ReadTransform.
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    pose_ = {{syncedPosition_.x, syncedPosition_.y}, Pose2D::AngleOf(syncedRotation_)};
}

int Rigidbody2D::Depth() const {
    int depth = 0;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        ++depth;
    return depth;
}

} // namespace engine
