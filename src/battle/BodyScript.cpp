/*
 * Turns a trigger contact on a body zone into a body hit, chosen by the entering object's tag and
 * by whose figure the zone is on. Pairs not listed, such as an enemy arrow on an enemy, do
 * nothing.
 */
#include "battle/BodyScript.hpp"

#include "battle/EnemyBehaviour.hpp"
#include "battle/GameManager.hpp"
#include "battle/HitZone.hpp"
#include "platform/physics/Collider2D.hpp"

void BodyScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const HitZone zone(gameObject());
    engine::GameObject& entering = other.gameObject();
    GameManager* gm = HitZone::Battle();
    if (entering.CompareTag("DragonFire") && zone.OnPlayer()) {
        if (gm) gm->BodyShotPlayer(zone.Body());
    } else if (entering.CompareTag("Arrow") && zone.OnEnemy()) {
        if (EnemyBehaviour* enemy = zone.Enemy())
            enemy->BodyShotEnemy(zone.Body(), HitZone::ArrowKind(), entering.name);
    } else if (entering.CompareTag("EnemyArrow") && zone.OnPlayer()) {
        // Runs even when there is no battle manager to take the hit.
        zone.Keep(entering);
        if (gm) gm->BodyShotPlayer(zone.Body());
    }
}
