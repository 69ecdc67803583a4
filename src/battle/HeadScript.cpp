/*
 * Sorts what enters a head zone by its tag and by the figure the zone is on, then passes the hit
 * to the battle controller for the player or to EnemyBehaviour for an enemy. Other pairs are
 * ignored.
 */
#include "battle/HeadScript.hpp"

#include "battle/EnemyBehaviour.hpp"
#include "battle/GameManager.hpp"
#include "battle/HitZone.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/physics/Collider2D.hpp"

namespace {
constexpr float kPopSeconds = 0.5f;
}

void HeadScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const HitZone zone(gameObject());
    engine::GameObject& entering = other.gameObject();
    GameManager* gm = HitZone::Battle();
    if (entering.CompareTag("DragonFire") && zone.OnPlayer()) {
        // Fire on the head is booked as a body shot, not a head shot.
        if (gm) gm->BodyShotPlayer(zone.Body());
    } else if (entering.CompareTag("Arrow") && zone.OnEnemy()) {
        if (EnemyBehaviour* enemy = zone.Enemy()) {
            enemy->HeadShotEnemy(zone.Body(), HitZone::ArrowKind());
            StartCoroutine(_Anim());
        }
    } else if (entering.CompareTag("EnemyArrow") && zone.OnPlayer()) {
        // The arrow is attached even when there is no battle controller to take the damage.
        zone.Keep(entering);
        if (gm) gm->HeadShotPlayer(zone.Body());
    } else if (entering.CompareTag("Bat") && zone.OnPlayer()) {
        if (gm) gm->BatCollide();
    }
}

engine::Routine HeadScript::_Anim() {
    engine::Transform* parent = transform().parent();
    engine::Transform* text = parent ? parent->Find("headshotText") : nullptr;
    if (!text) co_return;
    engine::Ref<engine::GameObject> pop(text->gameObject());
    pop->SetActive(true);
    // Starts at zero so that the tween grows the text from nothing.
    pop->transform().SetLocalScale(engine::Vector3::zero());
    StartCoroutine(
        engine::Tween::Scale(*pop, engine::Vector3::one(), kPopSeconds, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{kPopSeconds};
    // The enemy may be destroyed during the wait, so the Ref is checked again.
    if (engine::GameObject* shown = pop.get()) shown->SetActive(false);
}
