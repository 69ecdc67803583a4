#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/physics/ContactPoint2D.hpp"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class Collision2D;

// Which collider pairs touch, step by step, and the callbacks that follow. Box2D only reports
// while the world is locked, so nothing is called from inside the step: after it, Update
// compares the pairs touching now (Box2D's contacts plus the overlap pass) with those of the
// step before, and Deliver runs the enter, stay and exit callbacks. A pair whose contact
// Box2D rebuilt between two steps (a type change, a rebuilt shape) stays one pair.
class ContactTracker final : public b2ContactListener {
  public:
    using Overlaps = std::vector<std::pair<Collider2D*, Collider2D*>>;

    // Inside the step: keeps the contact points and velocities as the contact begins.
    void BeginContact(b2Contact* contact) override;
    // After the step.
    void Update(const b2World& world, const Overlaps& overlaps);
    // Runs the callbacks found by Update on objects still alive; handlers may change bodies
    // and destroy objects.
    void Deliver();

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Contact data in the pair's order: the normal points from a to b; relative velocity is
    // b's minus a's.
    struct Contact {
        std::vector<ContactPoint2D> points;
        Vector2 relativeVelocity;
    };
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        int born = 0; // the step it began
        int seen = 0; // the last step it touched
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Contact contact;
    };

    static Contact Read(const b2Contact& contact, bool swapped);
    static Vector2 VelocityOf(const Collider2D& collider);
    void Touch(Collider2D& x, Collider2D& y, const b2Contact* contact);
    void Send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA);
    static Collision2D MakeCollision(const Event& e, Collider2D& self, Collider2D& other,
                                     bool selfIsA);

    std::map<Key, Pair> pairs_;
    std::map<Key, Contact> began_;
    std::vector<Event> events_;
    int stamp_ = 0;
};

} // namespace engine
