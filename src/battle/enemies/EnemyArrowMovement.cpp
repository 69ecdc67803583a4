/*
 * Runs an archer's arrow from the bow to its contact. Until it is thrown, Update keeps it waiting
 * on the bow; ThrowArrow then launches it with a force drawn for the archer's kind, and Update
 * turns it along its velocity. It depends on its archer throughout, even in flight, and contacts
 * are resolved by the helmet rule first and the shared contact rules after it.
 */
#include "battle/enemies/EnemyArrowMovement.hpp"

#include "archery/FlightTurn.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/enemies/ArrowHolder.hpp"
#include "battle/enemies/EnemyArrowContact.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <algorithm>

namespace {

void Play(void (SoundController::*request)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*request)(0.0f);
}

bool Holds(const std::vector<ItemType>& items, ItemType item) {
    return std::ranges::find(items, item) != items.end();
}

} // namespace

void EnemyArrowMovement::Update() {
    engine::Rigidbody2D* body = rigidBody.get();
    if (const BattleControl* gm = BattleControl::Current();
        gm && (gm->Data().isGameOver || gm->Data().isGamePaused)) {
        // While the game is paused or over, only an arrow still flying is turned; one that has
        // stuck is kinematic and is left alone. The return also skips the wait on the bow and the
        // removal checks.
        if (isThrown && body && !body->isKinematic())
            FlightTurn::Apply(transform(), engine::Vector3(body->velocity()));
        return;
    }

    if (isThrown) {
        lookDir = body ? engine::Vector3(body->velocity()) : engine::Vector3::zero();
        // A stuck arrow has zero velocity, which gives no direction, so it keeps its last angle.
        if (lookDir != engine::Vector3::zero()) FlightTurn::Apply(transform(), lookDir);
    } else {
        WaitOnBow();
    }

    const engine::GameObject* enemy = enemyGO.get();
    // An enemy without an ArrowHolder never counts as dying here; its arrow goes only by height or
    // when the enemy itself is gone.
    const ArrowHolder* archer = enemy ? enemy->GetComponent<ArrowHolder>() : nullptr;
    if (transform().position().y < EnemyArrowContact::kRemoveBelowY || !enemy ||
        (archer && archer->Dying()))
        engine::Destroy(gameObject());
}

void EnemyArrowMovement::DrawBow() {
    if (engine::GameObject* enemy = enemyGO.get())
        if (auto* archer = enemy->GetComponent<ArrowHolder>()) archer->PlayBowAnim();
}

void EnemyArrowMovement::ThrowArrow() {
    Shoot(GetSpeedByEnemyType());
}

float EnemyArrowMovement::Draw() const {
    const float h = headShotSpeed;
    const float f = footShotSpeed;
    // With foot speed 6 and head speed 9, d is 3: Green draws from 4 to 7, Yellow from 5 to 8,
    // Red, Janissary and Bogatyr from 7.5 to 10.5, and Templar from 7.5 to 9.5.
    const float d = h - f;
    switch (eType) {
    case EnemyType::Green:
        return engine::Random::Range(f - 2.0f, f + d / 3.0f);
    case EnemyType::Yellow:
        return engine::Random::Range(f - 1.0f, f + 2.0f * d / 3.0f);
    case EnemyType::Red:
    case EnemyType::Janissary:
    case EnemyType::Bogatyr:
        return engine::Random::Range(h - 1.5f, h + 1.5f);
    case EnemyType::Templar:
        return engine::Random::Range(h - 1.5f, h + 0.5f);
    }
    return 10.0f;
}

float EnemyArrowMovement::GetSpeedByEnemyType() const {
    float force = Draw();
    if (!AimsLow()) return force;
    switch (eType) {
    case EnemyType::Green:
    case EnemyType::Yellow:
        // Green and Yellow draw again from their usual range, so aiming low changes the range only
        // for the stronger kinds.
        force = Draw();
        break;
    case EnemyType::Red:
    case EnemyType::Janissary:
    case EnemyType::Bogatyr:
    case EnemyType::Templar:
        // Replaces the draw around the head speed: with foot speed 6 and head speed 9 the range
        // becomes 6 to 8.
        force = engine::Random::Range(
            footShotSpeed, footShotSpeed + 2.0f * (headShotSpeed - footShotSpeed) / 3.0f);
        break;
    }
    return force;
}

bool EnemyArrowMovement::AimsLow() const {
    const InventoryController* inventory = InventoryController::instance();
    // Outside the campaign, and on islands other than 0 to 2, this is false, so the stronger kinds
    // keep their full range. On island 0 with the default limit, level 27 aims low and level 28
    // does not.
    if (!inventory || !inventory->campaignMode) return false;
    const int level = inventory->campaignLevel;
    switch (inventory->campaignIslandNo) {
    case 0:
        return level < campaignA_HeadShotLevel;
    case 1:
        return level < campaignB_HeadShotLevel;
    case 2:
        return level < campaignC_HeadShotLevel;
    default:
        return false;
    }
}

void EnemyArrowMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& c = other.gameObject();
    const engine::Transform* head = c.transform().parent();
    const engine::Transform* wearer = head ? head->parent() : nullptr;
    // The helmet must sit two levels below the object tagged Player; other helmets fall through to
    // the shared rules.
    if (c.CompareTag("Helmet") && wearer && wearer->gameObject().CompareTag("Player")) {
        Play(&SoundController::PlayHelmetDownSound);
        const InventoryController* inventory = InventoryController::instance();
        // For this character the contact ends with the sound: the helmet stays on and the arrow
        // flies on.
        if (inventory && inventory->currentCharacter == CharacterType::Bogatyr) return;
        // Glue keeps the helmet on, but the arrow is still used up. With no inventory the helmet
        // comes off.
        if (!inventory || !Holds(inventory->currentItems, ItemType::Glue))
            EnemyArrowContact::KnockOff(c);
        engine::Destroy(gameObject());
        return;
    }
    engine::GameObject* tip = tipOfArrow.get();
    // Without a tip object the blood appears at the arrow's own position.
    EnemyArrowContact::HitPlayerOrShield(gameObject(), rigidBody.get(), colli.get(), c,
                                         bloodParticleSystem, tip ? tip->transform() : transform());
}
