/*
 * Runs the lesson as coroutines that wait on flags while Update reads the input. Tutorial1Routine
 * repeats the hand's hint until a pointer release sets done, then starts UseShieldRoutine, which
 * repeats its own until ShieldUsed sets shieldUsed. Beside the lesson, Update replaces a shot
 * arrow and turns touches on the right half into ShieldActiveRoutine. A bow look is a whole
 * object: ReplaceBow swaps playerBow for a new one from the templates loaded in Start, so nothing
 * may keep a pointer to the old bow.
 */
#include "practice/TutorialManager.hpp"

#include "archery/QuiverDraw.hpp"
#include "archery/ShieldTimer.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/PracticeWorld.hpp"
#include "practice/SceneParts.hpp"
#include "practice/TutorialArrow.hpp"

#include <exception>
#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

// The hand's hint cycles (interface units).
const Vector3 kDrawFrom{-750.0f, -300.0f, 0.0f};
// The hand rises 100 units from the start of the draw, then sinks 200 to its end.
const Vector3 kDrawMid{-750.0f, -200.0f, 0.0f};
const Vector3 kDrawTo{-750.0f, -400.0f, 0.0f};
const Vector3 kShieldSpot{400.0f, -200.0f, 0.0f};
const Vector3 kPulseBig{1.0f, 1.0f, 0.0f};
const Vector3 kPulseSmall{0.8f, 0.8f, 0.0f};

// The top right corner keeps the pause button; a touch there raises no shield.
bool InPauseCorner(Vector3 p) {
    // The limits are world units, as p comes from ScreenToWorldPoint, unlike the interface units
    // of the hand's positions above.
    return p.x > 7.0f && p.y > 3.0f;
}

// Logs a failure in one half of the shield's raise instead of letting it end the coroutine: if
// "up" throws halfway, the wait and "down" still run and the shield does not stay up.
void Guarded(const char* step, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("tutorial shield ") + step + ": " + e.what());
    }
}

} // namespace

void TutorialManager::Awake() {
    if (!ClaimInstance()) return;
    // UseShieldRoutine starts the enemy by this name through Invoke, so the two strings must stay
    // equal.
    RegisterInvokable("InstantiateEnemy", [this] { InstantiateEnemy(); });
}

void TutorialManager::Start() {
    StartCoroutine(Tutorial1Routine());
    // The order of the paths decides what each index shows; the BowPull methods rely on it.
    for (size_t i = 0; i < kBowTemplatePaths.size(); ++i)
        playerBowPrefabs[i] = engine::Resources::Load(kBowTemplatePaths[i]);
    playerHead = SceneParts::Child(player.get(), "head");
    if (GameObject* s = shield.get()) shieldCollider = s->GetComponent<engine::CircleCollider2D>();
    InstantiatePlayerArrow();
}

void TutorialManager::Update() {
    // The tap that answers the blocking popup began before the ready popup came: it raises
    // the shield as any other tap.
    const bool readyShown = SceneParts::Shown(popupReady);
    // A release counts from the first frame on, even during the opening blink; the hint loop is
    // then skipped altogether.
    if (engine::Input::GetMouseButtonUp(0)) done = true;
    // ready2UseShield stays set, so later presses call ShieldUsed again, which only sets the same
    // states once more.
    if (ready2UseShield && engine::Input::GetMouseButtonDown(0)) ShieldUsed();
    // InstantiatePlayerArrow points activeArrow at the new arrow, so the next frame reads that
    // one's flag and one shot brings one arrow. The shot arrow is not destroyed here and flies on.
    if (const GameObject* arrow = activeArrow.get())
        if (const auto* movement = arrow->GetComponent<TutorialArrow>();
            movement && movement->isThrown)
            InstantiatePlayerArrow();
    HandleShieldTouches(readyShown);
}

void TutorialManager::HandleShieldTouches(bool readyShown) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const Vector3 p = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
        // While the shield is up, a new touch fails this test and matches no other branch, so it
        // neither raises the shield again nor lengthens the present raise.
        if (touch.phase == engine::TouchPhase::Began && p.x > 0.0f && !SceneParts::Shown(shield)) {
            if (InPauseCorner(p) || readyShown) continue;
            if (auto* image = shieldImage.get()) image->sprite = shieldImagePressedSprite;
            StartCoroutine(ShieldActiveRoutine());
        } else if (p.x > 0.0f && touch.phase == engine::TouchPhase::Ended) {
            // The button's look follows the finger and not the shield: it returns to normal on
            // release, even if the shield is still up.
            if (auto* image = shieldImage.get()) image->sprite = shieldImageNormalSprite;
        }
    }
}

// May come before the prompt, when an arrow meets the shield during the blink; UseShieldRoutine
// then finds shieldUsed set and skips the blocking popup and the pulses.
void TutorialManager::ShieldUsed() {
    shieldUsed = true;
    SceneParts::SetShown(popupBlocking, false);
    SceneParts::SetShown(popupReady, true);
}

// With start 10 the half shows at 10, hides at 10.5, shows at 11.5, hides at 12 and the routine
// ends at 13. These 3 seconds must equal kBlinkSeconds, which the callers add to their own clock.
engine::Routine TutorialManager::BlinkRoutine(Ref<GameObject> half, double start) {
    for (int i = 0; i < 2; ++i) {
        SceneParts::SetShown(half, true);
        co_await PracticeWorld::Until(start + 1.5 * i + 0.5);
        SceneParts::SetShown(half, false);
        co_await PracticeWorld::Until(start + 1.5 * i + 1.5);
    }
}

// The lesson's steps keep their schedule from the step's start, however the frames fall.
engine::Routine TutorialManager::Tutorial1Routine() {
    double at = engine::Time::timeAsDouble();
    SceneParts::SetShown(hand, false);
    co_await BlinkRoutine(leftHalf, at);
    at += kBlinkSeconds;
    SceneParts::SetShown(popupLeft, false);
    SceneParts::SetShown(overlayUI, false);
    SceneParts::SetShown(popupShooting, true);
    SceneParts::SetShown(hand, true);
    const GameObject* pointer = hand.get();
    const auto* rect = pointer ? pointer->GetComponent<engine::RectTransform>() : nullptr;
    // Read once before the first move, so that each cycle can put the hand back where the scene
    // placed it.
    const engine::Vector2 rest = rect ? rect->anchoredPosition : engine::Vector2{};
    // done is tested only between cycles, so the lesson moves on up to 2.6 s (0.8 + 0.8 + 1.0)
    // after the release.
    while (!done) {
        if (auto* r = hand.get() ? hand->GetComponent<engine::RectTransform>() : nullptr)
            r->anchoredPosition = rest;
        // Each move is 0.1 s shorter than the wait after it, which lets one tween finish before
        // the next writes the same position.
        MoveHand(kDrawFrom, 0.7f);
        co_await PracticeWorld::Until(at += 0.8);
        MoveHand(kDrawMid, 0.7f);
        co_await PracticeWorld::Until(at += 0.8);
        MoveHand(kDrawTo, 0.9f);
        co_await PracticeWorld::Until(at += 1.0);
    }
    SceneParts::SetShown(popupShooting, false);
    StartCoroutine(UseShieldRoutine());
}

engine::Routine TutorialManager::UseShieldRoutine() {
    double at = engine::Time::timeAsDouble();
    // The enemy comes after 2 s, one second before the blink ends and the player is asked for the
    // shield.
    Invoke("InstantiateEnemy", kEnemyDelaySeconds);
    SceneParts::SetShown(popupRight, true);
    SceneParts::SetShown(overlayUI, true);
    SceneParts::SetShown(hand, false);
    co_await BlinkRoutine(rightHalf, at);
    at += kBlinkSeconds;
    SceneParts::SetShown(popupRight, false);
    SceneParts::SetShown(overlayUI, false);
    // Set only after the blink, so presses made while the right half is being pointed out do not
    // fulfil the lesson.
    ready2UseShield = true;
    // An opponent arrow caught in the shield may have fulfilled the lesson already: the
    // ready popup then stays on top.
    if (!shieldUsed) {
        SceneParts::SetShown(popupBlocking, true);
        SceneParts::SetShown(hand, true);
        if (auto* r = hand.get() ? hand->GetComponent<engine::RectTransform>() : nullptr)
            r->anchoredPosition = engine::Vector2{kShieldSpot.x, kShieldSpot.y};
    }
    // A pulse takes 1.5 s: 0.2 s growing, 0.8 s held, 0.5 s shrinking. The popups change at once
    // in ShieldUsed, but the hand goes only when the running pulse is over.
    while (!shieldUsed) {
        ScaleHand(kPulseBig, 0.2f);
        co_await PracticeWorld::Until(at += 1.0);
        ScaleHand(kPulseSmall, 0.5f);
        co_await PracticeWorld::Until(at += 0.5);
    }
    SceneParts::SetShown(hand, false);
}

void TutorialManager::MoveHand(Vector3 to, float seconds) {
    GameObject* pointer = hand.get();
    auto* rect = pointer ? pointer->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The start is where the hand is at the call, so moves chain from one to the next. From y -300
    // to -200, k = 0.5 gives -250. The tween holds a Ref and stops writing if the hand is gone.
    const engine::Vector2 from = rect->anchoredPosition;
    const engine::Vector2 target{to.x, to.y};
    engine::Ref<engine::RectTransform> moved(*rect);
    StartCoroutine(
        engine::Tween::Run(seconds, engine::Ease::Linear, [moved, from, target](float k) {
            if (auto* r = moved.get()) r->anchoredPosition = from + (target - from) * k;
        }));
}

void TutorialManager::ScaleHand(Vector3 to, float seconds) {
    if (GameObject* pointer = hand.get())
        StartCoroutine(engine::Tween::Scale(*pointer, to, seconds, engine::Ease::Linear));
}

void TutorialManager::InstantiateEnemy() {
    if (!enemyPrefab) return;
    const GameObject* point = enemySpawnPoint.get();
    // Without a spawn point the enemy stands at the world origin.
    engine::Instantiate(*enemyPrefab, point ? point->transform().position() : Vector3::zero(),
                        engine::Quaternion::identity());
}

engine::Routine TutorialManager::ShieldActiveRoutine() {
    Guarded("up", [this] {
        PracticeSound::Play(&SoundController::PlayShieldActiveSound);
        BowPullShieldActive();
        SceneParts::SetShown(shield, true);
        if (auto* collider = shieldCollider.get()) collider->SetEnabled(true);
        SceneParts::SetShown(shieldTimer, true);
        if (GameObject* timer = shieldTimer.get())
            if (auto* countdown = timer->GetComponent<ShieldTimer>())
                countdown->SetTimeLeft(kShieldSeconds);
    });
    co_await engine::WaitForSeconds{kShieldSeconds};
    Guarded("down", [this] {
        // The shield is only hidden between raises, so arrows left stuck in it would show again
        // with the next one.
        SceneParts::DropChildren(shield);
        if (auto* collider = shieldCollider.get()) collider->SetEnabled(false);
        SceneParts::SetShown(shield, false);
        SceneParts::SetShown(shieldTimer, false);
        SceneParts::SetShown(shieldWaitWarning, false);
    });
}

// The quiver animation and the new arrow start together; the arrow exists from the first moment of
// the draw.
void TutorialManager::InstantiatePlayerArrow() {
    StartCoroutine(SadakAnimationRoutine());
    if (!arrowPrefab) return;
    activeArrow = engine::Instantiate(*arrowPrefab, arrowStartPos, engine::Quaternion::identity());
}

engine::Routine TutorialManager::SadakAnimationRoutine() {
    engine::Ref<GameObject> draw;
    if (playerArrowStart)
        draw = QuiverDraw::Show(*playerArrowStart, arrowStartAnimTime, &TutorialManager::instance);
    // pstart tells ReplaceBow that a draw is running. The routine destroys its own handle and not
    // pstart, which a later draw may have overwritten.
    pstart = draw;
    SetBowChildrenShown(false);
    co_await engine::WaitForSeconds{arrowStartAnimTime};
    if (GameObject* shown = draw.get()) engine::Destroy(*shown);
    SetBowChildrenShown(true);
}

GameObject* TutorialManager::BowArrow() const {
    // Looked up on each call because every change of look brings another bow object with its own
    // "Arrow" child.
    return SceneParts::Child(playerBow.get(), "Arrow");
}

void TutorialManager::SetBowChildrenShown(bool shown) {
    QuiverDraw::ShowDrawingArm(playerBow.get(), shown);
}

void TutorialManager::ReplaceBow(const engine::Template* bowTemplate) {
    // A template that did not load leaves the present bow in place, so the player is never left
    // without one by this call.
    if (!bowTemplate) return;
    if (GameObject* old = playerBow.get()) engine::Destroy(*old);
    playerBow = engine::Instantiate(*bowTemplate);
    // A new bow comes with its template's children; during a draw from the quiver the arm must be
    // hidden again, or it would show twice. SadakAnimationRoutine shows it when the draw ends.
    if (pstart.get()) SetBowChildrenShown(false);
    // The new bow does not carry over the old one's turn, so the head goes back with it; an aim in
    // progress has to be applied again through ChangeBowRotation.
    if (GameObject* head = playerHead.get())
        head->transform().SetLocalRotation(engine::Quaternion::identity());
}

void TutorialManager::BowEmpty() {
    ReplaceBow(playerBowPrefabs[0]);
}

void TutorialManager::BowPull1() {
    ReplaceBow(playerBowPrefabs[0]);
}

void TutorialManager::BowPull2() {
    ReplaceBow(playerBowPrefabs[1]);
}

void TutorialManager::BowPull3() {
    ReplaceBow(playerBowPrefabs[2]);
}

void TutorialManager::BowPull4() {
    ReplaceBow(playerBowPrefabs[3]);
}

void TutorialManager::BowPullShieldActive() {
    ReplaceBow(playerBowPrefabs[4]);
}

void TutorialManager::ChangeBowRotation(engine::Quaternion q) {
    TurnWithAim(playerBow.get(), playerHead.get(), activeArrow.get(), q);
}
