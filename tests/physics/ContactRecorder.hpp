#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Collision2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Writes down every contact callback its object receives, as "Kind:other", and can act on it.
class ContactRecorder : public engine::Behaviour {
  public:
    struct Seen {
        std::string kind;
        std::string other;       // the incoming collider's object
        std::string otherBody;   // the object holding the incoming collider's body
        std::string ownCollider; // collisions: the receiver's collider's object
        float otherX = 0.0f;     // the incoming object's x as the callback ran
        engine::Vector2 relativeVelocity;
        std::vector<engine::ContactPoint2D> contacts;
    };

    std::vector<Seen> seen;
    // Runs after each callback is written down.
    std::function<void(const Seen&, engine::GameObject& other)> onContact;

    int Count(const std::string& kind) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.kind == kind; }));
    }
    // The callbacks other than stays, as "Kind:other".
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            if (s.kind != "TriggerStay") out.push_back(s.kind + ":" + s.other);
        return out;
    }

  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override { Trigger("TriggerEnter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Trigger("TriggerStay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Trigger("TriggerExit", other); }
    void OnCollisionEnter2D(engine::Collision2D& c) override { Collide("CollisionEnter", c); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Collide("CollisionExit", c); }

  private:
    void Trigger(const std::string& kind, engine::Collider2D& other) {
        Seen s{kind,
               other.name(),
               BodyName(other.attachedRigidbody()),
               "",
               other.transform().position().x,
               {},
               {}};
        Record(s, other.gameObject());
    }
    void Collide(const std::string& kind, engine::Collision2D& c) {
        Seen s{kind,
               c.gameObject->name,
               BodyName(c.rigidbody),
               c.otherCollider->name(),
               c.gameObject->transform().position().x,
               c.relativeVelocity,
               c.contacts};
        Record(s, *c.gameObject);
    }
    void Record(const Seen& s, engine::GameObject& other) {
        seen.push_back(s);
        if (onContact) onContact(s, other);
    }
    static std::string BodyName(const engine::Rigidbody2D* body) {
        return body ? body->gameObject().name : "";
    }
};
