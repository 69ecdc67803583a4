/*
 * Passes whatever enters this object's trigger to HitZone as a body hit.
 */
#include "archery/BodyScript.hpp"

#include "archery/HitZone.hpp"
#include "platform/physics/Collider2D.hpp"

void BodyScript::OnTriggerEnter2D(engine::Collider2D& other) {
    HitZone(gameObject()).Dispatch(HitPart::Body, other.gameObject());
}
