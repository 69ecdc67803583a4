/*
 * Flies the opponent's arrow from the bow into the player or the raised shield. Update waits on
 * the bow or turns the arrow in flight, and a contact ends the flight in one of two ways.
 */
#include "practice/TutorialEnemyArrow.hpp"

#include "platform/physics/Collider2D.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/PracticeWorld.hpp"
#include "practice/TutorialEnemy.hpp"
#include "practice/TutorialManager.hpp"

namespace {
const engine::Vector3 kBloodTurn{0.0f, 90.0f, 0.0f};
}

void TutorialEnemyArrow::Update() {
    // The arrow goes with its owner, even in flight. This also keeps enemyGO valid for DrawBow,
    // which uses it untested.
    if (transform().position().y < kRemoveBelowY || !enemyGO.get()) {
        engine::Destroy(gameObject());
        return;
    }
    if (isThrown)
        TurnInFlight();
    else
        WaitOnBow();
}

void TutorialEnemyArrow::DrawBow() {
    // The routine runs on the owner, so the draw does not depend on this arrow living on.
    if (auto* owner = enemyGO->GetComponent<TutorialEnemy>())
        owner->StartCoroutine(owner->PlayBowAnimRoutine());
}

void TutorialEnemyArrow::ThrowArrow() {
    Shoot(headShotSpeed + 0.5f);
}

void TutorialEnemyArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    const engine::Transform* parent = hit.transform().parent();
    // Body parts are known by their parent's tag. This test comes first, so a shield directly
    // under a "Player" object would bleed instead of block.
    if (parent && parent->gameObject().CompareTag("Player")) {
        Hold();
        if (engine::Collider2D* collider = colli.get()) collider->SetEnabled(false);
        PracticeWorld::Bleed(bloodParticleSystem, tipOfArrow, kBloodTurn, hit.transform(),
                             TutorialManager::kStuckArrowSeconds);
        engine::Destroy(gameObject(), TutorialManager::kStuckArrowSeconds);
    } else if (hit.CompareTag("Shield")) {
        PracticeSound::Play(&SoundController::PlayArrowCrackSound);
        Hold();
        transform().SetParent(&hit.transform());
        if (TutorialManager* lesson = TutorialManager::instance()) lesson->ShieldUsed();
    }
}
