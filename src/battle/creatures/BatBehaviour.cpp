/*
 * Flies a creature across the field in two curved legs and settles how it ends. MovementRoutine
 * drives the flight and, if nothing hits the creature, reports and removes it at the far end. An
 * arrow hit reports it at once and hands over to DieRoutine. The isDead flag ties the two
 * together: the flight routine stops when it sees it, which keeps one creature from being reported
 * twice.
 */
#include "battle/creatures/BatBehaviour.hpp"

#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/enemies/CoinReward.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/BezierPath.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics/Collider2D.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {

// Every creature flies in front of the field.
constexpr float kDepth = -5.0f;
// A shot creature falls to this height in kFallSeconds and is then removed.
constexpr float kFallTo = -6.0f;
constexpr float kFallSeconds = 1.0f;

Vector3 Point(float xFrom, float xTo, float yFrom, float yTo) {
    const float x = engine::Random::Range(xFrom, xTo);
    const float y = engine::Random::Range(yFrom, yTo);
    return {x, y, kDepth};
}

} // namespace

void BatBehaviour::Awake() {
    // Update schedules the call by this name; without it canFire would stay false after the first
    // burst.
    RegisterInvokable("resetFire", [this] { ResetFire(); });
}

void BatBehaviour::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Varied speeds keep creatures spawned together from flapping in step.
    if (engine::Animator* a = animator.get()) a->speed = engine::Random::Range(0.75f, 1.1f);
    if (SettingsStore::GetInt(SoundController::kSfxOnKey, 1) == 0)
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->SetVolume(0.0f);
    player = GameObject::FindWithTag("Player");
    StartCoroutine(MovementRoutine());
}

engine::Routine BatBehaviour::MovementRoutine() {
    GameObject& self = gameObject();
    const Vector3 start = Point(7.5f, 9.0f, -1.0f, 1.0f);
    transform().SetPosition(start);
    if (isDead) co_return;

    // Down to the player's side: start to p2 bent by p1, p2 to p4 bent by p3.
    const float time1 = engine::Random::Range(5.5f, 9.0f);
    const Vector3 p1 = Point(3.0f, 5.0f, 1.0f, 4.0f);
    const Vector3 p2 = Point(-0.5f, 1.5f, -1.5f, 0.5f);
    const Vector3 p3 = Point(-3.5f, -1.5f, 1.0f, 4.0f);
    const Vector3 p4 = Point(-6.8f, -6.0f, -1.2f, -1.0f);
    // Each bend point is given twice, as both handles of its curve section. The wait below lasts
    // as long as the tween, so the next leg starts when this one ends.
    engine::Tween::On(self, engine::Tween::Path(
                                self, engine::BezierPath::Through(start, {p1, p1, p2, p3, p3, p4}),
                                time1, engine::Ease::Linear));
    co_await engine::WaitForSeconds{time1};
    // A hit during the wait does not end this routine, so the flag is tested after each leg.
    if (isDead) co_return;

    // Away over the left edge.
    const float time2 = engine::Random::Range(2.0f, 3.0f);
    const Vector3 q1 = Point(-10.0f, -7.5f, 2.0f, 4.0f);
    const Vector3 q2 = Point(-13.5f, -11.0f, -1.5f, 0.5f);
    // Starts from p4, where the first leg ended, so the creature does not jump.
    engine::Tween::On(self, engine::Tween::Path(self, engine::BezierPath::Through(p4, {q1, q1, q2}),
                                                time2, engine::Ease::Linear));
    co_await engine::WaitForSeconds{time2};
    if (isDead) co_return;

    // An escaped creature is reported just like a shot one, so the wave can finish without a hit.
    Report();
    engine::Destroy(self);
}

void BatBehaviour::Update() {
    if (!isDragon || isDead || !canFire) return;
    engine::Animator* a = animator.get();
    const GameObject* target = player.get();
    if (!a || !target || !a->IsInState(kFlyingState)) return;
    if (Vector3::Distance(transform().position(), target->transform().position()) > distance)
        return;
    // Cleared before the trigger, so later frames cannot start another burst until resetFire runs.
    canFire = false;
    a->SetTrigger("fire");
    Invoke("resetFire", dragonFireWait);
}

void BatBehaviour::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject& arrow = other.gameObject();
    if (isDead || !arrow.CompareTag("Arrow")) return;
    const auto* flight = arrow.GetComponent<ArrowMovement>();
    if (!flight || !flight->isThrown) return;
    BattleControl* battle = BattleControl::Current();
    // The battle's active arrow does not count as a hit, even if it is marked as thrown.
    if (battle && battle->Data().ActiveArrow() == &arrow) return;

    if (SoundController* sound = SoundController::instance()) sound->PlayBatHitSound(0.0f);
    Report();
    const InventoryController* inv = InventoryController::instance();
    // A strong arrow is left in flight after the hit; other arrows are used up, as is the arrow
    // when there is no inventory.
    if (!inv || inv->currentArrow != ArrowType::Strong) engine::Destroy(arrow);
    StartCoroutine(DieRoutine());
}

void BatBehaviour::Report() {
    if (BattleControl* battle = BattleControl::Current()) battle->KillEnemy(0, "bat", bat2ManRatio);
}

engine::Routine BatBehaviour::DieRoutine() {
    isDead = true;
    GameObject& self = gameObject();
    // The flight tween has to go first, or it would go on moving the creature against the fall.
    engine::Tween::Kill(self);
    // With the collider off, the falling body takes no further part in contacts.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Vector3 fallen = transform().position();
    fallen.y = kFallTo;
    engine::Tween::On(self, engine::Tween::Move(self, fallen, kFallSeconds, engine::Ease::InCubic));
    if (engine::Animator* a = animator.get()) a->SetBool("dead", true);
    // The coin animation runs beside the fall and is not waited for.
    StartCoroutine(CoinReward::CoinGainAnim(self, false, kCoins, {}));
    co_await engine::WaitForSeconds{kFallSeconds};
    engine::Destroy(self);
}
