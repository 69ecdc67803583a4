/*
 * Forwards static calls to whichever physics module is running at that moment; no world state is
 * kept here. Running looks the module up anew on each call, so a module installed later is picked
 * up without further setup. The single-result overlap queries run the list queries and keep the
 * first entry.
 */
#include "platform/physics/Physics2D.hpp"

#include "platform/physics/PhysicsModule.hpp"

#include <stdexcept>

namespace engine {

// Throws rather than returning null, so the callers can use the reference unchecked.
PhysicsModule& Physics2D::Running() {
    PhysicsModule* physics = PhysicsModule::Current();
    if (!physics) throw std::logic_error("no physics module is running");
    return *physics;
}

Vector2 Physics2D::gravity() {
    return Running().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    Running().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Running().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Running().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    Running().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return Running().GetIgnoreCollision(a, b);
}

bool Physics2D::queriesHitTriggers() {
    return Running().queriesHitTriggers();
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    Running().SetQueriesHitTriggers(hit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Running().Raycast(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // The list follows the order in which the world reports fixtures, so with several colliders on
    // the point the one returned is neither the nearest nor the topmost by rule. Sorting or
    // choosing needs OverlapPointAll.
    auto all = Running().OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return Running().OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = Running().OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return Running().OverlapCircleAll(center, radius, layerMask);
}

} // namespace engine
