/*
 * Turns Box2D contacts and the overlap pass into enter, stay and exit callbacks per collider pair.
 * During the step BeginContact stores contact data in began_; afterwards Update stamps each
 * touching pair in pairs_, queues events for what changed and clears began_; Deliver then empties
 * the queue. Pairs are keyed with the smaller collider id first, and stored normals and velocities
 * follow that order until MakeCollision turns them to the receiver's view.
 */
#include "platform/physics/ContactTracker.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace engine {
namespace {
// Box2D 2.4 reads user data through a non-const accessor only.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v) {
    return {v.x, v.y};
}
} // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* x = ColliderOf(contact->GetFixtureA());
    Collider2D* y = ColliderOf(contact->GetFixtureB());
    if (!x || !y || x == y) return;
    // Box2D may list the fixtures in either order, so the data is flipped whenever fixture A
    // belongs to the higher id.
    const bool swapped = x->id() > y->id();
    const Key key = std::minmax(x->id(), y->id());
    Contact read = Read(*contact, swapped);
    auto [it, inserted] = began_.try_emplace(key, read);
    // Colliders made of several fixtures begin several contacts under one key. Their points are
    // gathered together, while the relative velocity stays that of the first contact.
    if (!inserted)
        it->second.points.insert(it->second.points.end(), read.points.begin(), read.points.end());
}

ContactTracker::Contact ContactTracker::Read(const b2Contact& contact, bool swapped) {
    Contact out;
    const int count = contact.GetManifold()->pointCount;
    if (count > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B. When swapped, fixture B is the pair's
        // a, so negating it keeps the a to b direction.
        const Vector2 normal = swapped ? -ToVector(wm.normal) : ToVector(wm.normal);
        for (int i = 0; i < count; ++i)
            out.points.push_back({ToVector(wm.points[i]), normal, wm.separations[i]});
    }
    const Vector2 va = ToVector(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    const Vector2 vb = ToVector(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
    out.relativeVelocity = swapped ? va - vb : vb - va;
    return out;
}

Vector2 ContactTracker::VelocityOf(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attachedRigidbody();
    // A collider without a Rigidbody2D counts as standing still.
    return body ? body->velocity() : Vector2{};
}

void ContactTracker::Update(const b2World& world, const Overlaps& overlaps) {
    // A new stamp makes every stored pair stale until Touch marks it again, so pairs still
    // carrying an old stamp below have separated.
    ++stamp_;
    for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes do not touch.
        if (!c->IsTouching()) continue;
        Collider2D* x = ColliderOf(c->GetFixtureA());
        Collider2D* y = ColliderOf(c->GetFixtureB());
        if (x && y && x != y) Touch(*x, *y, c);
    }
    for (const auto& [x, y] : overlaps)
        Touch(*x, *y, nullptr);

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.seen != stamp_) {
            Event e{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a, p.b, {}};
            // A collider may have been destroyed since the pair was last seen, so velocities are
            // read only while both remain. Otherwise the event is still queued, and Deliver drops
            // it.
            if (p.a && p.b) e.contact.relativeVelocity = VelocityOf(*p.b) - VelocityOf(*p.a);
            events_.push_back(std::move(e));
            it = pairs_.erase(it);
            continue;
        }
        // The step that queued the enter queues no stay: a trigger pair born at stamp 5 gets its
        // first stay at stamp 6.
        if (p.trigger && p.born != stamp_) events_.push_back({Kind::TriggerStay, p.a, p.b, {}});
        ++it;
    }
    // Data of contacts that began and ended within the step goes too, so it cannot be taken for a
    // later enter.
    began_.clear();
}

void ContactTracker::Touch(Collider2D& x, Collider2D& y, const b2Contact* contact) {
    const bool swapped = x.id() > y.id();
    Collider2D& a = swapped ? y : x;
    Collider2D& b = swapped ? x : y;
    const Key key{a.id(), b.id()};
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& p = it->second;
    p.seen = stamp_;
    // Further fixtures of a known pair only refresh the stamp, so a pair enters once however many
    // contacts it has.
    if (!inserted) return;
    p.a = a;
    p.b = b;
    // Fixed for the life of the pair, so the exit is of the same kind as the enter even if
    // isTrigger changes in between.
    p.trigger = a.isTrigger() || b.isTrigger();
    p.born = stamp_;
    Event e{p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, p.a, p.b, {}};
    if (!p.trigger) {
        // Data caught as the contact began is preferred. Failing that, the contact's present state
        // is read, and a pair known only from the overlap pass gets a velocity but no points.
        if (auto found = began_.find(key); found != began_.end())
            e.contact = found->second;
        else if (contact)
            e.contact = Read(*contact, ColliderOf(contact->GetFixtureA()) != &a);
        else
            e.contact.relativeVelocity = VelocityOf(b) - VelocityOf(a);
    }
    events_.push_back(std::move(e));
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    // Taking the queue first keeps the loop valid if events are added while handlers run; those
    // wait for the next Deliver.
    events.swap(events_);
    for (const Event& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        Send(e, *a, *b, true);
        // The first receiver's handler may have destroyed either collider, so both references are
        // tested again.
        if (e.a && e.b) Send(e, *b, *a, false);
    }
}

void ContactTracker::Send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA) {
    World& world = World::Current();
    GameObject& own = self.gameObject();
    Rigidbody2D* body = self.attachedRigidbody();
    GameObject* holder = body ? &body->gameObject() : nullptr;
    auto deliver = [&](GameObject& target) {
        switch (e.kind) {
        case Kind::TriggerEnter:
            world.SendTriggerEnter(target, other);
            break;
        case Kind::TriggerStay:
            world.SendTriggerStay(target, other);
            break;
        case Kind::TriggerExit:
            world.SendTriggerExit(target, other);
            break;
        case Kind::CollisionEnter: {
            Collision2D c = MakeCollision(e, self, other, selfIsA);
            world.SendCollisionEnter(target, c);
            break;
        }
        case Kind::CollisionExit: {
            Collision2D c = MakeCollision(e, self, other, selfIsA);
            world.SendCollisionExit(target, c);
            break;
        }
        }
    };
    deliver(own);
    // The body's object is told as well, unless it is the collider's own object, which would
    // otherwise hear the same event twice.
    if (holder && holder != &own && e.a && e.b) deliver(*holder);
}

Collision2D ContactTracker::MakeCollision(const Event& e, Collider2D& self, Collider2D& other,
                                          bool selfIsA) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.relativeVelocity = selfIsA ? e.contact.relativeVelocity : -e.contact.relativeVelocity;
    // The receiver expects normals pointing at itself. Stored ones run from a to b, which already
    // suits b and is negated for a.
    for (const ContactPoint2D& p : e.contact.points)
        c.contacts.push_back({p.point, selfIsA ? -p.normal : p.normal, p.separation});
    return c;
}

} // namespace engine
