/*
 * Launches the fireball with a single push, lets it grow while a timer limits its life, and
 * reports contacts with the player to the current battle.
 */
#include "battle/creatures/DragonFlameMovement.hpp"

#include "battle/BattleControl.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

void DragonFlameMovement::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->AddForce(kPush, engine::ForceMode2D::Force);
    StartCoroutine(
        engine::Tween::Scale(gameObject(), {3.0f, 3.0f, 1.0f}, kGrowSeconds, engine::Ease::Linear));
    engine::Destroy(gameObject(), kLifeSeconds);
}

void DragonFlameMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::Transform* parent = other.transform().parent();
    // The tag is read from the touched object's parent, so an untagged zone directly under the
    // player still counts.
    if (!parent || !parent->gameObject().CompareTag("Player")) return;
    if (BattleControl* battle = BattleControl::Current()) battle->DragonFlameCollide();
}
