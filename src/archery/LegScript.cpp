/*
 * Hands whatever enters the leg trigger to the shared dispatch, ignoring its result.
 */
#include "archery/LegScript.hpp"

#include "archery/HitZone.hpp"
#include "platform/physics/Collider2D.hpp"

void LegScript::OnTriggerEnter2D(engine::Collider2D& other) {
    HitZone(gameObject()).Dispatch(HitPart::Leg, other.gameObject());
}
