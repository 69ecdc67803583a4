/*
 * Runs the opponent's side of the lesson: a health bar on the canvas, a bow swapped by template
 * and a steady supply of arrows. Each arrow is given its owner and draw time here; it calls back
 * to start the bow animation, and once it is thrown Update puts the next one on the bow. Hits
 * arrive through ArrowHit.
 */
#include "practice/TutorialEnemy.hpp"

#include "archery/HitZone.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/ui/Slider.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/SceneParts.hpp"
#include "practice/TutorialEnemyArrow.hpp"

using engine::GameObject;

void TutorialEnemy::Start() {
    GameObject* canvas = GameObject::FindWithTag("Canvas");
    if (enemyHealthSliderPrefab && canvas) {
        GameObject& bar = engine::Instantiate(*enemyHealthSliderPrefab, &canvas->transform());
        enemyHealthSliderGO = bar;
        // The bar is placed once, from the position at start; it does not follow later moves.
        if (const engine::Camera* camera = engine::Camera::main())
            SceneParts::PlaceAtScreenPoint(
                bar, camera->WorldToScreenPoint(transform().position() + kBarAbove));
        bar.transform().SetSiblingIndex(kBarSiblingIndex);
        enemyHealthSlider = bar.GetComponent<engine::Slider>();
    }
    if (instantiateArrows) InstantiateEnemyArrow();
}

void TutorialEnemy::Update() {
    if (auto* bar = enemyHealthSlider.get()) bar->SetValueWithoutNotify(health);
    if (!instantiateArrows) return;
    // The thrown arrow is replaced as the active one at once, so a shot brings one new arrow. An
    // arrow destroyed before its throw brings none.
    if (const GameObject* arrow = activeEnemyArrow.get())
        if (const auto* movement = arrow->GetComponent<TutorialEnemyArrow>();
            movement && movement->isThrown)
            InstantiateEnemyArrow();
}

void TutorialEnemy::OnDestroy() {
    // The bar hangs under the canvas, not under this object, so it has to be removed separately.
    if (GameObject* bar = enemyHealthSliderGO.get()) engine::Destroy(*bar);
}

void TutorialEnemy::InstantiateEnemyArrow() {
    if (!enemyArrowPrefab) return;
    const engine::Vector3 p = transform().position();
    GameObject& arrow = engine::Instantiate(*enemyArrowPrefab, {p.x - 0.3f, p.y + 0.5f, 1.0f},
                                            engine::Quaternion::identity());
    activeEnemyArrow = arrow;
    if (auto* movement = arrow.GetComponent<TutorialEnemyArrow>()) {
        movement->throwAnimTime = throwAnimTime;
        // Needed before the arrow's first Update, which destroys an arrow without an owner.
        movement->enemyGO = gameObject();
    }
}

engine::Routine TutorialEnemy::PlayBowAnimRoutine() {
    // With 0.8 seconds the step is 0.2: pulls 2, 3 and 4 show at 0.2, 0.4 and 0.6, the empty bow
    // at 0.8.
    const float step = throwAnimTime / 4.0f;
    co_await engine::WaitForSeconds{step};
    BowPull2();
    co_await engine::WaitForSeconds{step};
    BowPull3();
    co_await engine::WaitForSeconds{step};
    BowPull4();
    co_await engine::WaitForSeconds{step};
    BowEmpty();
}

void TutorialEnemy::ReplaceBow(const engine::Template* bowTemplate) {
    // Without a template the old bow stays in hand.
    if (!bowTemplate) return;
    if (GameObject* old = enemyBow.get()) engine::Destroy(*old);
    GameObject& bow = engine::Instantiate(*bowTemplate, &transform());
    bow.transform().SetLocalPosition(kBowLocal);
    enemyBow = bow;
}

void TutorialEnemy::BowPull2() {
    ReplaceBow(enemyBowPrefabs[1]);
}

void TutorialEnemy::BowPull3() {
    ReplaceBow(enemyBowPrefabs[2]);
}

void TutorialEnemy::BowPull4() {
    ReplaceBow(enemyBowPrefabs[3]);
}

void TutorialEnemy::BowEmpty() {
    ReplaceBow(enemyBowPrefabs[4]);
}

void TutorialEnemy::HeadShotEnemy(engine::Rigidbody2D*, ArrowType) {
    PracticeSound::Play(&SoundController::PlayHitHeadSound);
}

void TutorialEnemy::ArrowHit(HitPart part, const HitZone& zone, engine::GameObject&) {
    if (part == HitPart::Head) HeadShotEnemy(zone.Body(), ArrowType::Standard);
}
