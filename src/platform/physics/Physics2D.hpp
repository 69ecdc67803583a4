#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/physics/RaycastHit2D.hpp"

#include <limits>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsModule;

// The settings and queries of the running 2D world (see PhysicsModule). Each call throws
// std::logic_error when the runtime has no physics module.
class Physics2D {
  public:
    // Every layer, for layerMask arguments (bit n stands for layer n).
    static constexpr int AllLayers = -1;

    // World units per second squared; (0, -9.81) at first.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Colliders on the two layers (0..31) pass through each other and raise no callbacks.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The two colliders pass through each other and raise no callbacks.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // Whether the queries below find triggers (true at first).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest collider along the ray, up to distance world units; the world as the last
    // step left it. A ray that starts inside a collider does not hit that collider.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);
    // A collider (or every collider) containing the point.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    // A collider (or every collider) touching the circle.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = AllLayers);

  private:
    static PhysicsModule& Running();
};

} // namespace engine
