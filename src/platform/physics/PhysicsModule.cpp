/*
 * Keeps a Box2D world and the scene's components in agreement. Bodies, colliders and joints
 * register themselves in three lists of plain pointers, which FixedStep walks to read the scene,
 * step the world and write the results back. A collider's fixtures hang on the nearest body up its
 * transform chain, or on a body of its own when there is none, and Attach and Detach move it
 * between the two. Joints stay listed while a body is absent and are tried again later. Fixtures
 * carry their collider in Box2D's user data, which is how queries get back to components.
 */
#include "platform/physics/PhysicsModule.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/CollisionFilter.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/FixtureQuery.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/ShapeFrame.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
PhysicsModule* g_physics = nullptr;

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// Caps the default infinite distance. With infinity, origin + d * length would give an infinite
// end point, or NaN where a component of d is 0.
constexpr float kMaxRayLength = 1e6f;
// Half the side of the box searched around a point. The box merely gathers candidates; TestPoint
// then decides exactly.
constexpr float kPointQueryMargin = 1e-4f;

b2Vec2 ToBox2D(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x, v.y};
}

// Box2D 2.4 reads user data through non-const accessors only.
Collider2D* ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

const Rigidbody2D* BodyOf(const b2Body& b) {
    return reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body&>(b).GetUserData().pointer);
}

// Brings any int into 0..31 so that the shift in Accepts is defined. The remainder keeps its sign
// in C++, hence the added 32: -1 gives -1, then 31, and 33 gives 1.
int LayerBit(int layer) {
    return ((layer % 32) + 32) % 32;
}
} // namespace

PhysicsModule::PhysicsModule()
    : filter_(std::make_unique<CollisionFilter>()), contacts_(std::make_unique<ContactTracker>()),
      world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})) {
    // Throws before g_physics is changed, and a constructor that throws gets no destructor call,
    // so the module already running stays current.
    if (g_physics) throw std::logic_error("a physics module is already running");
    // The world keeps plain pointers to the filter and the listener. Both members are declared
    // before world_, so they are destroyed after it; keep that order.
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(contacts_.get());
    g_physics = this;
}

PhysicsModule::~PhysicsModule() {
    // Components that outlive the world keep their values and let go of its handles.
    for (HingeJoint2D* j : joints_) {
        // Dropping the pointer is enough here: the world frees its own joints, fixtures and bodies
        // when world_ is destroyed, after this destructor's body.
        j->joint_ = nullptr;
        j->registered_ = false;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->host_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->chain_.clear();
        c->registered_ = false;
    }
    for (Rigidbody2D* b : bodies_) {
        // Both velocities are saved before body_ goes null, because afterwards the world's values
        // are out of reach.
        b->velocity_ = b->velocity();
        b->angularVelocity_ = b->angularVelocity();
        b->body_ = nullptr;
        b->colliders_.clear();
    }
    if (g_physics == this) g_physics = nullptr;
}

PhysicsModule* PhysicsModule::Current() {
    return g_physics;
}

PhysicsModule& PhysicsModule::Install(Runtime& runtime) {
    auto module = std::make_unique<PhysicsModule>();
    // Taken before the move leaves module empty; the object itself stays where it is on the heap.
    PhysicsModule& physics = *module;
    runtime.AddModule(std::move(module));
    return physics;
}

void PhysicsModule::FixedStep(float dt) {
    // Dead components leave first, so the scene read and the step below work on what remains.
    RemoveDestroyed();
    ReadScene();
    for (Rigidbody2D* b : bodies_)
        if (b->simulated_) b->BeforeStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteScene();
    ContactTracker::Overlaps overlaps;
    FindOverlaps(overlaps);
    contacts_->Update(*world_, overlaps);
    // Counted before delivery, so a callback that reads stepCount sees this step included.
    // Delivery comes last, when the world is no longer locked by Step and the transforms are
    // already written.
    ++steps_;
    contacts_->Deliver();
}

Vector2 PhysicsModule::gravity() const {
    return FromBox2D(world_->GetGravity());
}

void PhysicsModule::SetGravity(Vector2 gravity) {
    world_->SetGravity(ToBox2D(gravity));
}

void PhysicsModule::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Box2D consults the filter when a contact is made, not at each step, so the fixtures are
    // refiltered below for the new rule to reach pairs already in contact.
    filter_->IgnoreLayers(layerA, layerB, ignore);
    for (Collider2D* c : colliders_)
        c->Refilter();
}

bool PhysicsModule::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return filter_->LayersIgnored(layerA, layerB);
}

void PhysicsModule::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    filter_->IgnorePair(a, b, ignore);
    a.Refilter();
    b.Refilter();
}

bool PhysicsModule::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return filter_->PairIgnored(a, b);
}

bool PhysicsModule::Accepts(const Collider2D& collider, int layerMask) const {
    // Destroyed colliders stay in the world until the next RemoveDestroyed, so a query between
    // steps can still meet them.
    if (!collider.IsAlive()) return false;
    if (!queriesHitTriggers_ && collider.isTrigger()) return false;
    // The unsigned cast keeps the shift free of sign bits for AllLayers (-1). With mask 5 (layers
    // 0 and 2), layer 2 gives 5 >> 2 = 1 and passes; layer 1 gives 5 >> 1 = 2, whose low bit is 0,
    // and is refused.
    return (static_cast<std::uint32_t>(layerMask) >> LayerBit(collider.gameObject().layer)) & 1u;
}

RaycastHit2D PhysicsModule::Raycast(Vector2 origin, Vector2 direction, float distance,
                                    int layerMask) const {
    RaycastHit2D hit;
    const Vector2 d = direction.normalized();
    const float length = std::min(distance, kMaxRayLength);
    // Written as a negated comparison so that a NaN distance also returns no hit. Box2D asserts on
    // a ray of zero length, so such rays must not reach it.
    if (d == Vector2{} || !(length > 0.0f)) return hit;
    FixtureQuery::Ray(*world_, ToBox2D(origin), ToBox2D(origin + d * length),
                      [&](b2Fixture& f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                          Collider2D* c = ColliderOf(f);
                          // In Box2D's ray callback, -1 skips the fixture and goes on, while
                          // returning the fraction cuts the ray there. Fixtures come in no set
                          // order, so a later, nearer one overwrites hit: on a ray of length 10, a
                          // hit at 0.6 may be replaced by one at 0.2, leaving distance 2.
                          if (!c || !Accepts(*c, layerMask)) return -1.0f;
                          hit.collider = c;
                          hit.point = FromBox2D(point);
                          hit.normal = FromBox2D(normal);
                          hit.fraction = fraction;
                          hit.distance = fraction * length;
                          return fraction;
                      });
    if (hit.collider) {
        hit.rigidbody = hit.collider->attachedRigidbody();
        hit.transform = &hit.collider->transform();
    }
    return hit;
}

std::vector<Collider2D*> PhysicsModule::OverlapPointAll(Vector2 point, int layerMask) const {
    std::vector<Collider2D*> found;
    b2AABB area;
    area.lowerBound = ToBox2D(point - Vector2{kPointQueryMargin, kPointQueryMargin});
    area.upperBound = ToBox2D(point + Vector2{kPointQueryMargin, kPointQueryMargin});
    FixtureQuery::Area(*world_, area, [&](b2Fixture& f) {
        Collider2D* c = ColliderOf(f);
        // A collider may have several fixtures, such as the pieces of a split polygon, so the
        // search through found lists it once.
        if (c && Accepts(*c, layerMask) && f.TestPoint(ToBox2D(point)) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return true;
    });
    return found;
}

std::vector<Collider2D*> PhysicsModule::OverlapCircleAll(Vector2 center, float radius,
                                                         int layerMask) const {
    std::vector<Collider2D*> found;
    b2CircleShape circle;
    circle.m_p = ToBox2D(center);
    // A negative radius becomes 0, and so does NaN, since std::max returns its first argument when
    // the comparison fails.
    circle.m_radius = std::max(0.0f, radius);
    // The circle's centre is already in world units in m_p, so its transform must add nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB area;
    area.lowerBound = ToBox2D(center - Vector2{circle.m_radius, circle.m_radius});
    area.upperBound = ToBox2D(center + Vector2{circle.m_radius, circle.m_radius});
    FixtureQuery::Area(*world_, area, [&](b2Fixture& f) {
        Collider2D* c = ColliderOf(f);
        if (c && Accepts(*c, layerMask) &&
            b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform()) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return true;
    });
    return found;
}

void PhysicsModule::AddBody(Rigidbody2D& body) {
    // Grows with each body added, so a lower serial means an older body; FindOverlaps relies on
    // this. A body that leaves and returns gets a new one.
    body.serial_ = nextBodySerial_++;
    body.CreateBody(*world_);
    bodies_.push_back(&body);
    // Colliders below may hang on a body further up or on their own. NearestBody sees this body
    // only once CreateBody has run, and those with a nearer body are left alone.
    for (Collider2D* c : body.GetComponentsInChildren<Collider2D>())
        if (c->registered_ && NearestBody(*c) == &body) {
            Detach(*c);
            Attach(*c);
        }
    ConnectJoints();
}

void PhysicsModule::RemoveBody(Rigidbody2D& body, bool rehome) {
    // Destroying a Box2D body also destroys its joints, which would leave joint_ dangling. The
    // joints stay in joints_, so ConnectJoints can make them again.
    for (HingeJoint2D* j : joints_)
        if (j->joint_ &&
            (j->joint_->GetBodyA() == body.body_ || j->joint_->GetBodyB() == body.body_))
            j->Disconnect(*this);
    std::vector<Collider2D*> carried;
    carried.swap(body.colliders_);
    for (Collider2D* c : carried) {
        c->DestroyFixtures();
        c->attached_ = nullptr;
        c->host_ = nullptr;
        c->chain_.clear();
    }
    body.DestroyBody(*world_);
    std::erase(bodies_, &body);
    if (!rehome) return;
    // Comes after DestroyBody, because NearestBody passes over bodies that are out of the world
    // and so finds the next one up. Inactive colliders stay without a host until ReadScene finds
    // them active.
    for (Collider2D* c : carried)
        if (c->registered_ && c->isActiveAndEnabled()) Attach(*c);
}

void PhysicsModule::AddCollider(Collider2D& collider) {
    collider.registered_ = true;
    colliders_.push_back(&collider);
    Attach(collider);
}

void PhysicsModule::RemoveCollider(Collider2D& collider) {
    Detach(collider);
    std::erase(colliders_, &collider);
    collider.registered_ = false;
}

// Remakes the fixtures on the present host, leaving the body's collider list and the recorded
// chain alone. A collider without a host is skipped, as Attach builds its shapes from the values
// of that time.
void PhysicsModule::RebuildCollider(Collider2D& collider) {
    if (!collider.host_) return;
    collider.DestroyFixtures();
    const Transform& host =
        collider.attached_ ? collider.attached_->transform() : collider.transform();
    collider.CreateFixtures(*collider.host_,
                            ShapeFrame::Between(collider.transform(), Pose2D::Of(host)));
    if (collider.attached_) collider.attached_->UpdateMass();
}

void PhysicsModule::AddJoint(HingeJoint2D& joint) {
    joint.registered_ = true;
    joints_.push_back(&joint);
    // Failure is fine here: the joint stays listed and is retried at each scene read and whenever
    // a body is added.
    joint.TryConnect(*this);
}

void PhysicsModule::RemoveJoint(HingeJoint2D& joint) {
    joint.Disconnect(*this);
    std::erase(joints_, &joint);
    joint.registered_ = false;
}

Rigidbody2D* PhysicsModule::NearestBody(const Collider2D& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->body_)
            return body;
    return nullptr;
}

// Expects a collider that is not attached; otherwise it would be listed twice on its body, so
// callers detach first.
void PhysicsModule::Attach(Collider2D& collider) {
    collider.layer_ = collider.gameObject().layer;
    Rigidbody2D* body = NearestBody(collider);
    collider.attached_ = body;
    if (body) {
        collider.CreateFixtures(
            *body->body_, ShapeFrame::Between(collider.transform(), Pose2D::Of(body->transform())));
        body->colliders_.push_back(&collider);
        body->UpdateMass();
    } else {
        // Must come before CreateFixtures, which uses host_.
        collider.CreateOwnBody(*world_);
        collider.CreateFixtures(*collider.host_,
                                ShapeFrame::Between(collider.transform(), collider.HostPose()));
    }
    collider.RecordChain();
}

void PhysicsModule::Detach(Collider2D& collider) {
    // Makes a second call harmless, as for a collider whose body was removed without rehoming.
    if (!collider.host_) return;
    collider.DestroyFixtures();
    if (Rigidbody2D* body = collider.attached_) {
        std::erase(body->colliders_, &collider);
        body->UpdateMass();
        collider.attached_ = nullptr;
    }
    if (collider.ownBody_) collider.DestroyOwnBody(*world_);
    collider.host_ = nullptr;
    collider.chain_.clear();
}

void PhysicsModule::ConnectJoints() {
    for (HingeJoint2D* j : joints_)
        if (!j->joint_) j->TryConnect(*this);
}

b2Body& PhysicsModule::Ground() {
    if (!ground_) {
        // A default b2BodyDef is a static body at the origin with no turn, so its local points
        // equal world points. The world owns it.
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return *ground_;
}

void PhysicsModule::RemoveDestroyed() {
    auto dead = [](const Object* o) { return !o->IsAlive(); };
    // The dead are copied out first because the Remove calls erase from the list being searched.
    // Colliders go before bodies, so RemoveBody rehomes just the living ones.
    std::vector<HingeJoint2D*> joints;
    std::copy_if(joints_.begin(), joints_.end(), std::back_inserter(joints), dead);
    for (HingeJoint2D* j : joints)
        RemoveJoint(*j);
    std::vector<Collider2D*> colliders;
    std::copy_if(colliders_.begin(), colliders_.end(), std::back_inserter(colliders), dead);
    for (Collider2D* c : colliders)
        RemoveCollider(*c);
    std::vector<Rigidbody2D*> bodies;
    std::copy_if(bodies_.begin(), bodies_.end(), std::back_inserter(bodies), dead);
    for (Rigidbody2D* b : bodies)
        RemoveBody(*b, true);
}

void PhysicsModule::ReadScene() {
    for (Rigidbody2D* b : bodies_)
        b->ReadTransform();
    for (Collider2D* c : colliders_) {
        if (!c->host_) {
            if (c->isActiveAndEnabled()) Attach(*c);
            continue;
        }
        // The parenting changed since RecordChain, so the nearest body may be another one.
        if (!c->ChainIntact()) {
            Detach(*c);
            Attach(*c);
            continue;
        }
        if (c->ownBody_) c->FollowTransform();
        // Compared with a tolerance, since a rebuild destroys the fixtures and with them their
        // contacts.
        if (!ShapeFrame::Between(c->transform(), c->HostPose()).Near(c->frame_))
            RebuildCollider(*c);
        if (c->gameObject().layer != c->layer_) {
            c->layer_ = c->gameObject().layer;
            c->Refilter();
        }
    }
    // Last, because a joint is made from the bodies' poses, which have just been read.
    ConnectJoints();
}

void PhysicsModule::WriteScene() {
    struct Moving {
        int depth;
        Rigidbody2D* body;
        bool moved;
    };
    std::vector<Moving> moving;
    for (Rigidbody2D* b : bodies_) {
        if (!b->simulated_) continue;
        const bool moved = b->AfterStep();
        if (moved || b->type_ == RigidbodyType2D::Dynamic) moving.push_back({b->Depth(), b, moved});
    }
    // Writing a parent's transform carries its children along, so a child must be written
    // afterwards. If a parent moves from x 0 to 1 after its child was written at x 5, the child
    // ends up at 6.
    std::stable_sort(moving.begin(), moving.end(),
                     [](const Moving& x, const Moving& y) { return x.depth < y.depth; });
    // A dynamic body that did not move still goes back to its place when a parent moved it.
    for (const Moving& m : moving)
        if (m.moved || m.body->TransformMoved()) m.body->WriteTransform();
}

void PhysicsModule::FindOverlaps(ContactTracker::Overlaps& out) const {
    for (const Rigidbody2D* seed : bodies_) {
        // Starting from kinematic bodies leaves out pairs of static ones. Of two kinematic bodies
        // with serials 3 and 7, the search from 7 skips the pair and the one from 3 adds it.
        // Colliders with several fixtures can still add the same pair more than once.
        if (seed->type_ != RigidbodyType2D::Kinematic || !seed->simulated_) continue;
        const b2Body* own = seed->body_;
        for (const b2Fixture* f = own->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = ColliderOf(*f);
            FixtureQuery::Area(*world_, f->GetAABB(0), [&](b2Fixture& g) {
                const b2Body* other = g.GetBody();
                if (other == own || other->GetType() == b2_dynamicBody) return true;
                if (!f->IsSensor() && !g.IsSensor()) return true;
                // Two kinematic bodies: the pair is tested from the older one.
                if (other->GetType() == b2_kinematicBody)
                    if (const Rigidbody2D* o = BodyOf(*other); o && o->serial_ < seed->serial_)
                        return true;
                Collider2D* cg = ColliderOf(g);
                if (!cf || !cg || !filter_->Allows(*cf, *cg)) return true;
                if (b2TestOverlap(f->GetShape(), 0, g.GetShape(), 0, own->GetTransform(),
                                  other->GetTransform()))
                    out.emplace_back(cf, cg);
                return true;
            });
        }
    }
}

} // namespace engine
