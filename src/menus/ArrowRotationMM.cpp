/*
 * Looks up the physics body once at the start, then each frame passes its velocity to FlightTurn
 * unless the body is kinematic.
 */
#include "menus/ArrowRotationMM.hpp"

#include "archery/FlightTurn.hpp"
#include "platform/engine/GameObject.hpp"

void ArrowRotationMM::Start() {
    rigidBody = GetComponent<engine::Rigidbody2D>();
}

void ArrowRotationMM::Update() {
    const engine::Rigidbody2D* body = rigidBody.get();
    if (!body || body->isKinematic()) return;
    const engine::Vector3 velocity(body->velocity());
    // An arrow that is almost still has no usable direction, so it keeps its angle.
    if (velocity.sqrMagnitude() >= 1e-10f) FlightTurn::Apply(transform(), velocity);
}
