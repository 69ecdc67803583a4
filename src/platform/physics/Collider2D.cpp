/*
 * Turns a collider's shapes and settings into Box2D fixtures and keeps them on the right body.
 * Enabling hands the collider to PhysicsModule; CreateFixtures asks the derived class for scaled
 * shapes and puts them on a host body, which may be the collider's own static one. Changes of
 * shape go through ShapeChanged to a rebuild, while trigger, friction and bounciness are set on
 * the live fixtures. The host body must outlive the fixtures, as DestroyFixtures goes through it.
 */
#include "platform/physics/Collider2D.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/physics/CollisionFilter.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Pose2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint64_t g_nextId = 1;

// Smaller pieces cannot be simulated and are left out.
constexpr float kMinArea = 1e-6f;

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}

// Box2D's own welding distance: closer points count as one.
bool MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out) {
    b2Vec2 welded[b2_maxPolygonVertices];
    int count = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (Vector2 p : points) {
        bool unique = true;
        for (int i = 0; i < count && unique; ++i)
            unique = b2DistanceSquared(welded[i], ToBox2D(p)) > weld * weld;
        if (!unique) continue;
        // Tested after welding, so repeated points do not count; one distinct point too many
        // rejects the shape instead of running past the array.
        if (count == b2_maxPolygonVertices) return false;
        welded[count++] = ToBox2D(p);
    }
    // Set needs three distinct points. A box of zero width welds to two and is left out here.
    if (count < 3) return false;
    // The shoelace sum is signed by winding, hence the abs below: corners mirrored by a negative
    // scale still pass. A unit square sums to 2, so its area is 1.
    float twiceArea = 0.0f;
    for (int i = 0; i < count; ++i)
        twiceArea += b2Cross(welded[i], welded[(i + 1) % count]);
    if (std::abs(twiceArea) * 0.5f <= kMinArea) return false;
    out.Set(welded, count);
    return true;
}
} // namespace

Collider2D::Collider2D() : id_(g_nextId++) {}

Collider2D::~Collider2D() {
    PhysicsModule* physics = PhysicsModule::Current();
    if (!physics) return;
    if (registered_) physics->RemoveCollider(*this);
    physics->filter_->Forget(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (!registered_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_)
        f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    // Density goes into the body's mass, which Box2D does not work out again when only a fixture's
    // density is set, so this asks for a rebuild.
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    for (b2Fixture* f : fixtures_)
        f->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    for (b2Fixture* f : fixtures_)
        f->SetRestitution(bounciness_);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToBox2D(point))) return true;
    return false;
}

void Collider2D::ShapeChanged() {
    if (!registered_ || !host_) return;
    if (PhysicsModule* physics = PhysicsModule::Current()) physics->RebuildCollider(*this);
}

// Adds to fixtures_, so a rebuild must call DestroyFixtures first. BuildShapes takes the scale
// into account; frame.Apply then places the scaled result on the host.
void Collider2D::CreateFixtures(b2Body& host, const ShapeFrame& frame) {
    host_ = &host;
    frame_ = frame;
    std::vector<ColliderShape> shapes;
    BuildShapes(frame.scale, shapes);
    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ColliderShape& shape : shapes) {
        if (shape.kind == ColliderShape::Kind::Circle) {
            if (!(shape.radius > 0.0f)) continue;
            b2CircleShape circle;
            circle.m_p = ToBox2D(frame.Apply(shape.center));
            circle.m_radius = shape.radius;
            // CreateFixture clones the shape, so the local one may go out of scope.
            def.shape = &circle;
            fixtures_.push_back(host.CreateFixture(&def));
            continue;
        }
        std::vector<Vector2> mapped;
        mapped.reserve(shape.points.size());
        for (Vector2 p : shape.points)
            mapped.push_back(frame.Apply(p));
        b2PolygonShape polygon;
        if (!MakePolygon(mapped, polygon)) continue;
        def.shape = &polygon;
        fixtures_.push_back(host.CreateFixture(&def));
    }
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_)
        host_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::CreateOwnBody(b2World& world) {
    const Transform& t = transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {syncedPosition_.x, syncedPosition_.y};
    def.angle = Pose2D::AngleOf(syncedRotation_);
    ownBody_ = world.CreateBody(&def);
    host_ = ownBody_;
}

// Box2D frees a body's fixtures along with it, so DestroyFixtures has to come before this.
void Collider2D::DestroyOwnBody(b2World& world) {
    world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

bool Collider2D::FollowTransform() {
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    if (p == syncedPosition_ && q.x == syncedRotation_.x && q.y == syncedRotation_.y &&
        q.z == syncedRotation_.z && q.w == syncedRotation_.w)
        return false;
    syncedPosition_ = p;
    syncedRotation_ = q;
    ownBody_->SetTransform({p.x, p.y}, Pose2D::AngleOf(q));
    return true;
}

// Without a rigidbody this is the pose last synced, which may lag behind the transform until
// FollowTransform runs.
Pose2D Collider2D::HostPose() const {
    if (attached_) return attached_->pose_;
    return {{syncedPosition_.x, syncedPosition_.y}, Pose2D::AngleOf(syncedRotation_)};
}

// For a collider on C, under B, under its rigidbody's A, the chain is C, B, A; without a rigidbody
// it runs up to the root.
void Collider2D::RecordChain() {
    chain_.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        chain_.push_back(t);
        if (attached_ && t == &attached_->transform()) break;
    }
}

// Goes upward so that a stored pointer is followed only after the link below still names it as
// parent. Without a rigidbody the top must still be a root; with one, what lies above the body
// does not matter.
bool Collider2D::ChainIntact() const {
    for (size_t i = 0; i + 1 < chain_.size(); ++i)
        if (chain_[i]->parent() != chain_[i + 1]) return false;
    return attached_ || (!chain_.empty() && !chain_.back()->parent());
}

// Makes Box2D ask its contact filter again about contacts that already exist.
void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_)
        f->Refilter();
}

} // namespace engine
