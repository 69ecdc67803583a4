#pragma once

#include "platform/engine/Module.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/physics/RaycastHit2D.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class CollisionFilter;
class ContactTracker;
class HingeJoint2D;
class Rigidbody2D;
class Runtime;

// The 2D world (Box2D), run by the frame loop. Each FixedStep is one world step of exactly the
// given time (fixedDeltaTime), never split into smaller ones, in this order:
//   1. bodies and colliders of destroyed objects leave the world;
//   2. kinematic and static bodies, standalone colliders, and any body whose transform was set
//      by code or moved by a parent, take their transform's pose; shapes follow changes of
//      scale, offset and parenting; forces added since the last step are applied;
//   3. the step;
//   4. moving bodies write their position and their turn about the screen axis back to their
//      transforms, parents before children;
//   5. the overlap pass finds triggers touching where neither body is dynamic (which Box2D
//      does not report), and the contact and trigger callbacks run (see Collider2D).
// Components use the running module (Current); without one they keep their values only.
class PhysicsModule final : public Module {
  public:
    PhysicsModule();
    ~PhysicsModule() override;
    PhysicsModule(const PhysicsModule&) = delete;
    PhysicsModule& operator=(const PhysicsModule&) = delete;

    // The running one, or nullptr when the runtime has none.
    static PhysicsModule* Current();
    // Adds a physics module to the runtime; call it once, before the first scene is built.
    static PhysicsModule& Install(Runtime& runtime);

    void FixedStep(float dt) override;
    // World steps taken so far.
    std::int64_t stepCount() const { return steps_; }

    // World units per second squared; (0, -9.81) at first.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Queries see the world as the last step left it. layerMask has bit n for layer n.
    // A ray that starts inside a shape does not hit that shape.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask) const;

  private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class Rigidbody2D;

    void AddBody(Rigidbody2D& body);
    // rehome: move the body's colliders to the next body up, or make them standalone.
    void RemoveBody(Rigidbody2D& body, bool rehome);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);

    Rigidbody2D* NearestBody(const Collider2D& collider) const;
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void ConnectJoints();
    b2Body& Ground();
    bool Accepts(const Collider2D& collider, int layerMask) const;

    void RemoveDestroyed();
    void ReadScene();
    void WriteScene();
    void FindOverlaps(std::vector<std::pair<Collider2D*, Collider2D*>>& out) const;

    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    std::uint64_t nextBodySerial_ = 1;
    std::int64_t steps_ = 0;
    bool queriesHitTriggers_ = true;
};

} // namespace engine
