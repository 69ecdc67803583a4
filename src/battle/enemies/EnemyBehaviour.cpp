/*
 * Carries one archer from its first frame to its removal. Start puts up the health bar and nocks
 * the first arrow, and Update copies health into the bar, replaces a thrown arrow and turns spent
 * health into death. Hits enter through ArrowHit, go to the method of the zone and meet in Shot,
 * which only subtracts; burning and healing are coroutines changing the same health field. The
 * flag dying ties it together: DieRoutine sets it once, and from then on hits, bow changes and new
 * arrows from Update stop.
 */
#include "battle/enemies/EnemyBehaviour.hpp"

#include "archery/HitZone.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/enemies/CoinReward.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/player/Equipment.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

#include <algorithm>

using engine::GameObject;

namespace {

void Play(void (SoundController::*effect)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}

// A missing inventory counts as "no", so a caller may use the inventory pointer once this has
// returned true.
bool OnIslandA() {
    const InventoryController* inv = InventoryController::instance();
    return inv && inv->campaignMode && inv->campaignIslandNo == 0;
}

GameObject* Child(GameObject& parent, std::string_view name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

constexpr engine::Vector3 kBowPlace{-0.019f, 0.482f, -1.0f};

} // namespace

void EnemyBehaviour::Start() {
    if (GameObject* canvas = GameObject::FindWithTag("Canvas"); canvas && enemyHealthSliderPrefab) {
        GameObject& bar = engine::Instantiate(*enemyHealthSliderPrefab, &canvas->transform());
        enemyHealthSliderGO = bar;
        enemyHealthSlider = bar.GetComponent<engine::Slider>();
        PlaceBar(kBarHeight);
        bar.transform().SetSiblingIndex(6);
    }
    // The arrow takes its speeds from spawnPointIndex, which WaveDirector::InstantiateEnemy writes
    // after instantiating the archer, so this must not move to a point before that assignment.
    InstantiateEnemyArrow();
    // Zero means "leave the slider's own maximum"; only the kinds with special health below set
    // another.
    float maxHealth = 0.0f;
    if (type == EnemyType::Bogatyr) {
        health = 200.0f;
        maxHealth = 200.0f;
    }
    const InventoryController* inv = InventoryController::instance();
    // OnIslandA has to stay first in this condition: it proves inv non-null before campaignLevel
    // is read. With 300 health this Templar takes three head hits (300, 200, 100, 0) or six body
    // hits, and its bar is doubled and raised from 1.7 to 2.7.
    if (OnIslandA() && type == EnemyType::Templar && inv->campaignLevel == 30) {
        health = 300.0f;
        maxHealth = 300.0f;
        if (GameObject* bar = enemyHealthSliderGO.get()) {
            bar->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
            PlaceBar(2.7f);
        }
    }
    if (auto* slider = enemyHealthSlider.get(); slider && maxHealth > 0.0f)
        slider->maxValue = maxHealth;
}

void EnemyBehaviour::OnDestroy() {
    if (GameObject* bar = enemyHealthSliderGO.get()) engine::Destroy(*bar);
}

// Turns a world point above the archer into a canvas position. It runs only from Start, so the bar
// does not follow an archer that moves later.
void EnemyBehaviour::PlaceBar(float height) {
    GameObject* bar = enemyHealthSliderGO.get();
    const engine::Camera* cam = engine::Camera::main();
    if (!bar || !cam) return;
    auto* rect = bar->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::RectTransform::RootCanvas(bar->transform());
    if (!rect || !canvas) return;
    const engine::Vector3 screen =
        cam->WorldToScreenPoint(transform().position() + engine::Vector3{0.1f, height, 0.0f});
    // With both anchors in the lower left corner, anchoredPosition counts from that corner, as the
    // screen point does. Screen pixels are divided by the canvas scale: x = 960 at a scale of 1.5
    // becomes 640.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = engine::Vector2{screen.x, screen.y} / canvas->scaleFactor();
}

void EnemyBehaviour::InstantiateEnemyArrow() {
    if (!enemyArrowPrefab) return;
    const engine::Vector3 p = transform().position();
    GameObject& arrow = engine::Instantiate(*enemyArrowPrefab, {p.x - 0.3f, p.y + 0.5f, 1.0f},
                                            engine::Quaternion::identity());
    // The former arrow is forgotten, not destroyed, which lets a thrown one fly on. Whoever wants
    // the old arrow gone must destroy it first, as ResetEnemyArrow does.
    activeEnemyArrow = arrow;
    if (OnIslandA() && type == EnemyType::Templar)
        arrow.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    auto* movement = arrow.GetComponent<EnemyArrowMovement>();
    if (!movement) return;
    // PlayBowAnimRoutine divides the archer's own throwAnimTime, which also defaults to 0.8.
    // Change both together, or the drawing and the shot drift apart.
    movement->throwAnimTime = 0.8f;
    movement->enemyGO = gameObject();
    movement->eType = type;
    if (const BattleControl* gm = BattleControl::Current()) {
        // A negative index becomes a huge unsigned number, fails both range checks and leaves the
        // arrow its own speeds.
        const auto i = static_cast<size_t>(spawnPointIndex);
        if (i < gm->Data().headShotSpeeds.size())
            movement->headShotSpeed = gm->Data().headShotSpeeds[i];
        if (i < gm->Data().footShotSpeeds.size())
            movement->footShotSpeed = gm->Data().footShotSpeeds[i];
    }
}

void EnemyBehaviour::Update() {
    // Stands before the dying check so that the bar still shows the blow that killed.
    if (auto* slider = enemyHealthSlider.get()) slider->SetValueWithoutNotify(health);
    if (dying) return;
    // Polling here catches every way of losing health, burn ticks included, without each of them
    // having to start the death itself.
    if (health <= 0.0f) {
        StartCoroutine(DieRoutine());
        return;
    }
    // The new arrow takes over activeEnemyArrow, so the next frame checks that one and a single
    // throw brings a single replacement.
    if (GameObject* arrow = activeEnemyArrow.get())
        if (auto* movement = arrow->GetComponent<EnemyArrowMovement>();
            movement && movement->isThrown)
            InstantiateEnemyArrow();
}

void EnemyBehaviour::PlayBowAnim() {
    StartCoroutine(PlayBowAnimRoutine());
}

// Splits the draw into four equal waits: with 0.8 s the looks change at 0.2, 0.4 and 0.6 s and the
// bow is empty at 0.8 s. The archer can die during any wait, hence the check after each; a late
// ReplaceBow would destroy the bow that FallApart has just released.
engine::Routine EnemyBehaviour::PlayBowAnimRoutine() {
    const float q = throwAnimTime / 4.0f;
    co_await engine::WaitForSeconds{q};
    if (!dying) BowPull2();
    co_await engine::WaitForSeconds{q};
    if (!dying) BowPull3();
    co_await engine::WaitForSeconds{q};
    if (!dying) BowPull4();
    co_await engine::WaitForSeconds{q};
    if (!dying) BowEmpty();
}

// look indexes enemyBowPrefabs unchecked and must stay within 0 to 4. A look without a template
// keeps the present bow, since the old one is destroyed only after that test.
void EnemyBehaviour::ReplaceBow(int look) {
    const engine::Template* bowTemplate = enemyBowPrefabs[static_cast<size_t>(look)];
    if (!bowTemplate) return;
    if (GameObject* old = enemyBow.get()) engine::Destroy(*old);
    GameObject& bow = engine::Instantiate(*bowTemplate, &transform());
    bow.transform().SetLocalPosition(kBowPlace);
    enemyBow = bow;
}

void EnemyBehaviour::BowPull2() {
    ReplaceBow(1);
}
void EnemyBehaviour::BowPull3() {
    ReplaceBow(2);
}
void EnemyBehaviour::BowPull4() {
    ReplaceBow(3);
}
void EnemyBehaviour::BowEmpty() {
    ReplaceBow(4);
}

void EnemyBehaviour::ResetEnemyArrow() {
    if (GameObject* arrow = activeEnemyArrow.get()) engine::Destroy(*arrow);
    InstantiateEnemyArrow();
}

// The arrow's name goes along only for body and leg, because head hits do not pass through
// CountsHit.
void EnemyBehaviour::ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) {
    const ArrowType kind = HitZone::ArrowKind();
    switch (part) {
    case HitPart::Head:
        HeadShotEnemy(zone.Body(), kind);
        break;
    case HitPart::Body:
        BodyShotEnemy(zone.Body(), kind, arrow.name);
        break;
    case HitPart::Leg:
        LegShotEnemy(zone.Body(), kind, arrow.name);
        break;
    }
}

// 100 points fell an archer of default health at once, while a Bogatyr with 200 needs two. A
// Janissary dies whatever its health. lastShot and Shot come before DieRoutine because the loot
// reads the zone and the fall pushes the part that Shot stores.
void EnemyBehaviour::HeadShotEnemy(engine::Rigidbody2D* rb, ArrowType aType) {
    lastShot = 1;
    Play(&SoundController::PlayHitHeadSound);
    Shot(rb, aType, 100.0f);
    if (type == EnemyType::Janissary) StartCoroutine(DieRoutine());
}

bool EnemyBehaviour::CountsHit(std::string_view aName) {
    const float now = engine::Time::time();
    if (now - lastShotTime < 0.1f) return false;
    lastShotTime = now;
    return aName != lastArrowName;
}

void EnemyBehaviour::BodyShotEnemy(engine::Rigidbody2D* rb, ArrowType aType,
                                   std::string_view aName) {
    if (!CountsHit(aName)) return;
    lastShot = 2;
    lastArrowName = aName;
    Play(&SoundController::PlayHitBodySound);
    Shot(rb, aType, 50.0f);
    // Only a survivor heals, so this test must follow the subtraction in Shot.
    if (type == EnemyType::Janissary && health > 0.0f)
        StartCoroutine(JanissaryHealthRegenerateRoutine());
}

void EnemyBehaviour::LegShotEnemy(engine::Rigidbody2D* rb, ArrowType aType,
                                  std::string_view aName) {
    if (!CountsHit(aName)) return;
    lastShot = 3;
    lastArrowName = aName;
    Play(&SoundController::PlayHitLegSound);
    // Three leg hits bring down 100 health: 66, 32, -2.
    Shot(rb, aType, 34.0f);
    if (type == EnemyType::Janissary && health > 0.0f)
        StartCoroutine(JanissaryHealthRegenerateRoutine());
}

// Health may drop below zero here; the next Update acts on it. The burn starts after the
// subtraction and so measures its length by what the arrow left.
void EnemyBehaviour::Shot(engine::Rigidbody2D* rb, ArrowType aType, float healthSubtract) {
    if (dying) return;
    health -= healthSubtract;
    if (aType == ArrowType::Flamed) StartCoroutine(FlamedArrowShotRoutine());
    lastShotEnemyPart = rb;
}

// The number of ticks is fixed by the health at the start, not by later changes. From 50 there are
// 51 ticks in about 3 s, ending at -1 if nothing heals meanwhile, so a burn alone is enough to
// kill.
engine::Routine EnemyBehaviour::FlamedArrowShotRoutine() {
    for (float i = health; i >= 0.0f; i -= 1.0f) {
        health -= 1.0f;
        co_await engine::WaitForSeconds{0.06f};
    }
}

// Counts from the health at the start, so damage taken meanwhile does not lengthen the healing.
// From 50 it makes 51 steps of 0.09 s, about 4.6 s.
engine::Routine EnemyBehaviour::JanissaryHealthRegenerateRoutine() {
    for (float i = health; i <= 100.0f; i += 1.0f) {
        health += 1.0f;
        co_await engine::WaitForSeconds{0.09f};
    }
}

EnemyBehaviour::Loot EnemyBehaviour::LootOf(float v, bool fourLeafClover, int lastShot) {
    if (v < (fourLeafClover ? 0.015f : 0.0075f)) return {true, 2};
    if (v < (fourLeafClover ? 0.045f : 0.0225f)) return {false, 1000};
    return {false, lastShot == 1 ? 30 : 15};
}

void EnemyBehaviour::FallApart() {
    if (GameObject* bow = enemyBow.get()) {
        for (engine::Transform* child : bow->transform().children())
            child->gameObject().SetActive(false);
        if (auto* rb = bow->GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(false);
    }
    // The arm pieces are switched on before the bodies are gathered, so they are active when the
    // release and the push reach them.
    for (const char* part :
         {"upperArm", "lowerArm", "hand", "upperArm (1)", "lowerArm (1)", "hand (1)"})
        if (GameObject* arm = Child(gameObject(), part)) arm->SetActive(true);
    if (GameObject* head = enemyHead.get())
        if (GameObject* helmet = Child(*head, "helmet"))
            for (auto* collider : helmet->GetComponents<engine::Collider2D>())
                collider->SetEnabled(false);
    for (auto* rb : GetComponentsInChildren<engine::Rigidbody2D>()) {
        const GameObject& part = rb->gameObject();
        // Skipped bodies get neither the release nor the push and stay as they were.
        if (part.CompareTag("Arrow") || part.CompareTag("Platform")) continue;
        if (type == EnemyType::Bogatyr && part.CompareTag("Helmet")) continue;
        rb->SetIsKinematic(false);
        rb->AddForce({engine::Random::Range(50.0f, 100.0f), 0.0f});
    }
    // Comes on top of the random 50 to 100, so the part hit last is thrown much harder than the
    // rest.
    if (auto* rb = lastShotEnemyPart.get()) rb->AddForce({800.0f, 0.0f});
}

// Both Update and a Janissary's head hit can start this, so the flag is tested and set before
// anything else; a second start ends without a second kill report or reward.
engine::Routine EnemyBehaviour::DieRoutine() {
    if (dying) co_return;
    dying = true;
    if (GameObject* arrow = activeEnemyArrow.get()) engine::Destroy(*arrow);
    if (BattleControl* gm = BattleControl::Current())
        gm->KillEnemy(spawnPointIndex, "archer", 0.0f);
    Play(&SoundController::PlayDeathEnemySound);

    const Loot loot =
        LootOf(engine::Random::value(), Equipment::Has(ItemType::FourLeafClover), lastShot);
    StartCoroutine(CoinReward::CoinGainAnim(gameObject(), loot.isDiamond, loot.amount,
                                            {diamondSprite, luckyCoinPrefab, luckyDiamondPrefab}));

    FallApart();

    co_await engine::WaitForSeconds{0.5f};
    // ResetEnemyArrow and InstantiateEnemyArrow do not look at dying, so an arrow nocked during
    // the last half second is cleared here.
    if (GameObject* arrow = activeEnemyArrow.get()) engine::Destroy(*arrow);
    Play(&SoundController::PlayVictorySound);
    co_await engine::WaitForSeconds{0.5f};
    if (GameObject* bar = enemyHealthSliderGO.get()) engine::Destroy(*bar);
    if (GameObject* stand = Child(gameObject(), "platform2")) stand->SetActive(false);
    co_await engine::WaitForSeconds{1.0f};
    engine::Destroy(gameObject());
}
