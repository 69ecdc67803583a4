#include "practice/TutorialEnemyArrow.hpp"

#include "archery/FlightTurn.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/PracticeWorld.hpp"
#include "practice/TutorialEnemy.hpp"
#include "practice/TutorialManager.hpp"

namespace {
const engine::Vector3 kBloodTurn{0.0f, 90.0f, 0.0f};
}

void TutorialEnemyArrow::OnEnable() {
    SetAlpha(0.0f);
    rigidBody = GetComponent<engine::Rigidbody2D>();
    colli = GetComponent<engine::Collider2D>();
    Stop();
}

void TutorialEnemyArrow::Start() {
    isBowAnimPlaying = false;
    startTime = engine::Time::time();
    randomWaitTime = engine::Random::Range(kMinWait, kMaxWait);
}

void TutorialEnemyArrow::Update() {
    if (transform().position().y < kRemoveBelowY || !enemyGO.get()) {
        engine::Destroy(gameObject());
        return;
    }
    const engine::Rigidbody2D* body = rigidBody.get();
    if (isThrown) {
        if (body && !body->isKinematic()) {
            const engine::Vector3 velocity(body->velocity());
            if (velocity != engine::Vector3::zero()) FlightTurn::Apply(transform(), velocity);
        }
        return;
    }
    lookDir = kAim;
    const float t = engine::Time::time() - startTime;
    if (t > randomWaitTime) {
        ThrowArrow();
    } else if (t > randomWaitTime - throwAnimTime && !isBowAnimPlaying) {
        isBowAnimPlaying = true;
        if (auto* owner = enemyGO->GetComponent<TutorialEnemy>())
            owner->StartCoroutine(owner->PlayBowAnimRoutine());
    }
    FlightTurn::Apply(transform(), lookDir);
}

void TutorialEnemyArrow::ThrowArrow() {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector2(kAim) * (headShotSpeed + 0.5f), engine::ForceMode2D::Force);
    }
    PracticeSound::Play(&SoundController::PlayArrowThrowSound);
    SetAlpha(1.0f);
    isThrown = true;
    isBowAnimPlaying = false;
}

void TutorialEnemyArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    const engine::Transform* parent = hit.transform().parent();
    if (parent && parent->gameObject().CompareTag("Player")) {
        Stop();
        if (engine::Collider2D* collider = colli.get()) collider->SetEnabled(false);
        PracticeWorld::Bleed(bloodParticleSystem, tipOfArrow, kBloodTurn, hit.transform(),
                             TutorialManager::kStuckArrowSeconds);
        engine::Destroy(gameObject(), TutorialManager::kStuckArrowSeconds);
    } else if (hit.CompareTag("Shield")) {
        PracticeSound::Play(&SoundController::PlayArrowCrackSound);
        Stop();
        transform().SetParent(&hit.transform());
        if (TutorialManager* lesson = TutorialManager::instance()) lesson->ShieldUsed();
    }
}

void TutorialEnemyArrow::Stop() {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity({});
    }
}

void TutorialEnemyArrow::SetAlpha(float alpha) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}
