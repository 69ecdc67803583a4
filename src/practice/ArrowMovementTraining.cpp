/*
 * Drives one arrow from the draw to its end. While it waits on the bow, Update turns touches or
 * the mouse into the press, drag and release of PracticeArrow, then aims and plots the preview;
 * once thrown, it just turns with its flight. Equipment is asked of the TrainingManager when it is
 * needed and not stored, so a change on the panel applies to an arrow already waiting. A Chukonu
 * shot clones the arrow twice, and the clones fly on a timer without reading input.
 */
#include "practice/ArrowMovementTraining.hpp"

#include "archery/PreviewLength.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/Input.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/SceneParts.hpp"
#include "practice/TrainingManager.hpp"

#include <array>

namespace {

// Null without a manager; the callers then fall back to a plain arrow, an unlocked shot or no
// preview.
TrainingManager* Range() {
    return TrainingManager::instance();
}

} // namespace

void ArrowMovementTraining::Start() {
    PracticeArrow::Start();
    preview_.look = currentLineMaterial;
}

float ArrowMovementTraining::LockSeconds() const {
    const TrainingManager* range = Range();
    return range ? range->ArrowStartAnimTime() : 1.0f;
}

// The manager is itself the bow the arrow drives.
ArcherBow* ArrowMovementTraining::Bow() const {
    return Range();
}

void ArrowMovementTraining::Update() {
    // Stands before the pause test, so an arrow below the limit is removed even while the help
    // screen is open.
    if (transform().position().y < kRemoveBelowY) {
        engine::Destroy(gameObject());
        return;
    }
    const TrainingManager* range = Range();
    if (range && range->IsGamePaused()) return;
    if (isThrown) {
        TurnInFlight();
        return;
    }
    if (companion_) return;
    // Touches are read one by one from two fingers on; with fewer, the mouse position and button
    // are used, together with the smaller pointer area.
    if (engine::Input::touchCount() >= 2)
        ReadTouches();
    else
        ReadPointer();
    // The input just read may have shot the arrow, and a flying arrow must not be aimed any more.
    if (!isThrown) AimAndPreview();
}

void ArrowMovementTraining::ReadTouches() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        const std::optional<engine::Vector3> p = WorldPoint(touch.position);
        // A finger outside the area or over the panel is passed over in all its phases, so it
        // neither begins, moves nor ends the draw.
        if (!p || !InTouchArea(*p) || engine::EventSystem::IsPointerOverGameObject(touch.fingerId))
            continue;
        if (touch.phase == engine::TouchPhase::Began)
            Press(*p);
        else if (touch.phase == engine::TouchPhase::Ended)
            Release(*p, ShotAllowed());
        else if (touch.phase == engine::TouchPhase::Moved)
            Drag(*p, false);
    }
}

void ArrowMovementTraining::ReadPointer() {
    const std::optional<engine::Vector3> p =
        WorldPoint(engine::Vector2(engine::Input::mousePosition()));
    if (!p || !InPointerArea(*p)) return;
    const bool overPanel = engine::EventSystem::IsPointerOverGameObject();
    const TrainingManager* range = Range();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (!overPanel) Press(*p);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        if (!overPanel) Release(*p, ShotAllowed());
    } else if (engine::Input::GetMouseButton(0)) {
        // Dragging does not ask about the panel: a draw begun outside it can be pulled across it,
        // but not let go there.
        Drag(*p, range && range->currentBow == BowType::Chukonu);
    }
}

bool ArrowMovementTraining::ShotAllowed() const {
    const TrainingManager* range = Range();
    return !(range && range->IsNonPermeableShieldActive());
}

// The preview needs an aim and a shield that does not block. Under a visible shield other than the
// permeable one, the warning takes its place.
void ArrowMovementTraining::AimAndPreview() {
    if (!TurnToAim()) return;
    const TrainingManager* range = Range();
    if (!range) return;
    if (SceneParts::Shown(range->shield) && range->currentShield != ShieldType::Permeable) {
        // Restarting the routine in each aiming frame makes its time count from the last one:
        // aiming for 2 seconds keeps the warning up for about 2.4.
        if (!warning_.done()) StopCoroutine(warning_);
        warning_ = StartCoroutine(ShieldWaitWarningRoutine());
        return;
    }
    const std::array<ItemType, 1> items{range->currentItem};
    const std::optional<float> length =
        PreviewLength{}.For(range->currentBow, range->currentCharacter, items);
    // No length means that this equipment has no preview, so no line is plotted.
    if (!length) return;
    PlotPreview(preview_, *length);
}

engine::Routine ArrowMovementTraining::ShieldWaitWarningRoutine() {
    const TrainingManager* range = Range();
    if (!range) co_return;
    // The handle is copied because the routine outlives this frame. If it is stopped during the
    // wait, hiding is left to the routine that replaces it.
    const engine::Ref<engine::GameObject> warning = range->shieldWaitWarning;
    SceneParts::SetShown(warning, true);
    co_await engine::WaitForSeconds{kWarningSeconds};
    SceneParts::SetShown(warning, false);
}

void ArrowMovementTraining::ThrowArrow() {
    const TrainingManager* range = Range();
    const bool chukonu = range && range->currentBow == BowType::Chukonu;
    const ArrowType power = range ? range->currentArrow : ArrowType::Standard;
    RemoveTrajectoryLines();
    // The copies are made before Launch, so they start from the drawn position and rotation as
    // arrows not yet thrown. They leave 0.2 and 0.4 seconds after this one.
    if (chukonu) {
        const auto* sprite = GetComponent<engine::SpriteRenderer>();
        for (int i = 1; i <= 2; ++i) {
            engine::GameObject& copy =
                engine::Instantiate(gameObject(), transform().position(), transform().rotation());
            auto* copySprite = copy.GetComponent<engine::SpriteRenderer>();
            if (sprite && copySprite) copySprite->sprite = sprite->sprite;
            if (auto* companion = copy.GetComponent<ArrowMovementTraining>()) {
                // Marks the copy as a companion before it waits; otherwise it would answer the
                // player's next press as a second arrow on the bow.
                companion->companion_ = true;
                companion->StartCoroutine(
                    companion->ThrowCompanionRoutine(kChukonuInterval * static_cast<float>(i)));
            }
        }
    }
    // The Chukonu shoots at full speed whatever the pull; the other bows use the force of the
    // draw.
    Launch(chukonu ? kPull.maxSpeed : ShotForce());
    switch (power) {
    case ArrowType::Standard:
        PracticeSound::Play(&SoundController::PlayArrowThrowSound);
        break;
    case ArrowType::Flamed:
        PracticeSound::Play(&SoundController::PlayArrowThrowFlamedSound);
        break;
    case ArrowType::Strong:
        PracticeSound::Play(&SoundController::PlayArrowThrowStrongSound);
        break;
    }
    EmptyBow();
}

engine::Routine ArrowMovementTraining::ThrowCompanionRoutine(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    Launch(kPull.maxSpeed);
}

void ArrowMovementTraining::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& hit = other.gameObject();
    if (!CountsContact(hit)) return;
    const TrainingManager* range = Range();
    // The power is read at the moment of contact. A strong arrow makes its sound and keeps flying,
    // so it can meet further parts.
    if (range && range->currentArrow == ArrowType::Strong) {
        PracticeSound::Play(&SoundController::PlayArrowPenetrateSound);
        return;
    }
    Stick(hit.transform());
}

// The preview is taken down with the arrow, so an arrow replaced in the middle of a draw leaves no
// lines behind.
void ArrowMovementTraining::OnDestroy() {
    RemoveTrajectoryLines();
}
