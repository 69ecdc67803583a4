/*
 * Turns touches or the pointer into aiming, drawing and releasing the player's arrow, then follows
 * it until it sticks or falls out of the world. Update picks the input source, and both readers
 * filter world points by InAimingArea before handing them to Press, Drag or Release.
 * TutorialManager supplies the lock time and the bow.
 */
#include "practice/TutorialArrow.hpp"

#include "platform/engine/Input.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/PracticeWorld.hpp"
#include "practice/TutorialManager.hpp"

namespace {

TutorialManager* Lesson() {
    return TutorialManager::instance();
}

const engine::Vector3 kBloodTurn{0.0f, 270.0f, 0.0f};

} // namespace

float TutorialArrow::LockSeconds() const {
    const TutorialManager* lesson = Lesson();
    return lesson ? lesson->ArrowStartAnimTime() : 1.0f;
}

ArcherBow* TutorialArrow::Bow() const {
    return Lesson();
}

void TutorialArrow::Update() {
    if (engine::Time::timeScale() == 0.0f) {
        if (isThrown) TurnInFlight();
        return;
    }
    if (transform().position().y < kRemoveBelowY) {
        engine::Destroy(gameObject());
        return;
    }
    if (isThrown) {
        TurnInFlight();
        return;
    }
    // A single finger is read as the pointer; only two or more go through the touch list.
    if (engine::Input::touchCount() >= 2)
        ReadTouches();
    else
        ReadPointer();
    // Tested again because the input just read may have released the arrow.
    if (!isThrown) TurnToAim();
}

void TutorialArrow::ReadTouches() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        const std::optional<engine::Vector3> p = WorldPoint(touch.position);
        // With the limits x < 0 and the cut corner, (-4, 2) passes while (-4, 3.5) and (1, 0) are
        // skipped, whatever the touch's phase.
        if (!p || !InAimingArea(*p)) continue;
        if (touch.phase == engine::TouchPhase::Began)
            Press(*p);
        else if (touch.phase == engine::TouchPhase::Ended)
            Release(*p, true);
        else if (touch.phase == engine::TouchPhase::Moved)
            Drag(*p, false);
    }
}

void TutorialArrow::ReadPointer() {
    const std::optional<engine::Vector3> p =
        WorldPoint(engine::Vector2(engine::Input::mousePosition()));
    if (!p || !InAimingArea(*p)) return;
    // Press is tested before the held button, so one frame never gives both a Press and a Drag.
    if (engine::Input::GetMouseButtonDown(0))
        Press(*p);
    else if (engine::Input::GetMouseButtonUp(0))
        Release(*p, true);
    else if (engine::Input::GetMouseButton(0))
        Drag(*p, false);
}

void TutorialArrow::ThrowArrow() {
    Launch(ShotForce());
    PracticeSound::Play(&SoundController::PlayArrowThrowSound);
    EmptyBow();
}

void TutorialArrow::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    if (!CountsContact(hit)) return;
    Stick(hit.transform());
    // The blood gets the same lifetime as the stuck arrow.
    PracticeWorld::Bleed(bloodParticleSystem, tipOfArrow, kBloodTurn, hit.transform(),
                         TutorialManager::kStuckArrowSeconds);
    engine::Destroy(gameObject(), TutorialManager::kStuckArrowSeconds);
}
