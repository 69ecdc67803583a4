/*
 * Drives a boss dragon made of a skeletal armature through a repeating cycle of clips, with a
 * burst of fireballs during clip "B". Neck shots lower health and interrupt the cycle with a hit
 * reaction, after which it starts again. Update watches health and starts the death sequence,
 * which reports the kill, pays the coins and removes the dragon. The routines run side by side and
 * coordinate through skeletonAnimStop and dying, which they test after their waits.
 */
#include "battle/creatures/DragonBehaviour.hpp"

#include "battle/BattleControl.hpp"
#include "battle/enemies/CoinReward.hpp"
#include "battle/player/Equipment.hpp"
#include "core/SoundController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/anim/BoneFollower.hpp"
#include "platform/anim/SkeletonData.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

#include <string>

using engine::GameObject;

namespace {

// Takes the effect as a member pointer, so the check for a missing sound controller is written
// once.
void Play(void (SoundController::*effect)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}

// The fireballs of one burst, and the time between two of them in real seconds.
constexpr int kFireballs = 5;
constexpr float kFireballSpacing = 0.1f;
// The burst starts this long into the clip "B".
constexpr float kBurstDelay = 0.5f;
// The bar hangs above the dragon, in world units from its place.
constexpr engine::Vector3 kBarOffset{0.5f, 3.0f, 0.0f};
// The boss's bar is twice an archer's.
constexpr engine::Vector3 kBarScale{2.0f, 2.0f, 1.0f};
// After the last death clip the armature and the dragon fade to this alpha.
constexpr float kFadedAlpha = 0.5f;
constexpr float kFadeSeconds = 1.5f;
// Removal comes this long after the death clips' lengths.
constexpr float kRemovalSlack = 0.3f;

} // namespace

void DragonBehaviour::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // Comes before the cycle starts, because PlayClip returns at once when there is no armature.
    BuildArmature();
    StartCoroutine(PlaySkeletonAnimRoutine());
    CreateHealthBar();
    health = kHealth;
    // The slider may be missing, since CreateHealthBar gives up without a canvas, prefab or
    // camera.
    if (engine::Slider* slider = healthSlider.get()) slider->maxValue = kHealth;
}

void DragonBehaviour::BuildArmature() {
    const auto data = engine::SkeletonData::Load(kSkeletonPath, kSkeletonScale);
    const auto atlas = engine::TextureAtlas::Load(kAtlasPath);
    engine::Armature& armature = engine::Armature::Build(data, *atlas, "Armature");
    armature.transform().SetLocalPosition(kArmaturePlace);
    armatureComponent = armature;
    // The zones and the jaw points ride on their bones.
    for (engine::BoneFollower* follower : GetComponentsInChildren<engine::BoneFollower>(true)) {
        follower->armature = armature;
        follower->Follow();
    }
}

void DragonBehaviour::CreateHealthBar() {
    GameObject* canvasObject = GameObject::FindWithTag("Canvas");
    const engine::Camera* cam = engine::Camera::main();
    if (!canvasObject || !healthSliderPrefab || !cam) return;
    GameObject& bar = engine::Instantiate(*healthSliderPrefab, &canvasObject->transform());
    // Kept so that DieRoutine can remove the bar, which hangs under the canvas and would not go
    // with the dragon.
    healthSliderGO = bar;
    healthSlider = bar.GetComponent<engine::Slider>();
    bar.transform().SetSiblingIndex(6);
    bar.transform().SetLocalScale(kBarScale);
    auto* rect = bar.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::RectTransform::RootCanvas(bar.transform());
    if (!rect || !canvas) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(transform().position() + kBarOffset);
    // Both anchors sit in the lower left corner, so the position below counts from there, as
    // screen points do. Dividing by the scale factor turns pixels into canvas units: 960 pixels at
    // a scale of 1.5 become 640. The bar is placed once and does not follow the dragon.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = engine::Vector2{screen.x, screen.y} / canvas->scaleFactor();
}

void DragonBehaviour::Update() {
    if (engine::Slider* slider = healthSlider.get()) slider->SetValueWithoutNotify(health);
    // Death starts here whatever brought health down, so code that deals damage only has to change
    // the number.
    if (!dying && health <= 0.0f) StartCoroutine(DieRoutine());
}

// Plays one clip on the armature, sets the animator trigger of the same name, and finishes after
// the clip's length. Awaiting it is what puts clips in sequence; a clip name therefore has to
// exist as a trigger too.
engine::Routine DragonBehaviour::PlayClip(std::string_view clip) {
    engine::Armature* armature = armatureComponent.get();
    if (!armature) co_return;
    armature->Play(clip, 1);
    if (engine::Animator* a = animator.get()) a->SetTrigger(clip);
    co_await engine::WaitForSeconds{armature->Duration(clip)};
}

engine::Routine DragonBehaviour::PlaySkeletonAnimRoutine() {
    for (;;) {
        // A halt is noticed only between clips: the running wait ends first, then the routine
        // leaves without starting another clip.
        if (CycleHalted()) co_return;
        co_await PlayClip("A-B");
        if (CycleHalted()) co_return;
        // Not awaited, so the fireballs come while clip "B" is playing.
        FlameAnim();
        co_await PlayClip("B");
        if (CycleHalted()) co_return;
        co_await PlayClip("B-D");
        if (CycleHalted()) co_return;
        co_await PlayClip("D");
        if (CycleHalted()) co_return;
        co_await PlayClip("D-A");
    }
}

void DragonBehaviour::FlameAnim() {
    StartCoroutine(FlameAnimRoutine());
}

engine::Routine DragonBehaviour::FlameAnimRoutine() {
    co_await engine::WaitForSeconds{kBurstDelay};
    Play(&SoundController::PlayDragonFlameSound);
    for (int i = 0; i < kFireballs; ++i) {
        // Real seconds ignore the game's time scale. Five fireballs have four gaps, so the burst
        // spans about 0.4 seconds after the initial delay.
        if (i > 0) co_await engine::WaitForSecondsRealtime{kFireballSpacing};
        // Tested before each fireball, so a hit or death cuts the burst short.
        if (CycleHalted()) co_return;
        // Read again for each fireball, because the jaw point moves with its bone.
        const GameObject* from = flameStartPoint.get();
        if (!flamePrefab || !from) co_return;
        engine::Instantiate(*flamePrefab, from->transform().position(),
                            engine::Quaternion::identity());
    }
}

// Takes the neck damage and starts the hit reaction only if the dragon survives. With the black
// arrow equipped, health drops to zero whatever was left, and Update begins the death.
void DragonBehaviour::NeckShotDragon() {
    Play(&SoundController::PlayDragonHeadshotSound);
    health -= kNeckDamage;
    if (Equipment::Has(ItemType::BlackArrow))
        health = 0.0f;
    else if (health > 0.0f)
        StartCoroutine(PlaySkeletonHitRoutine());
}

engine::Routine DragonBehaviour::PlaySkeletonHitRoutine() {
    // Ends the running cycle at its next check, so it does not play clips over the hit reaction.
    skeletonAnimStop = true;
    if (dying) co_return;
    if (engine::Armature* armature = armatureComponent.get()) armature->Stop();
    co_await PlayClip("A-C");
    // The dragon may die during either clip; stopping here leaves the armature to the death clips.
    if (dying) co_return;
    co_await PlayClip("C");
    if (dying) co_return;
    // Lowered before the restart, because the cycle tests for a halt before its first clip.
    skeletonAnimStop = false;
    StartCoroutine(PlaySkeletonAnimRoutine());
}

engine::Routine DragonBehaviour::DieRoutine() {
    if (dying) co_return;
    // Set before the first wait, so the kill is reported and paid once even though Update runs
    // every frame.
    dying = true;
    if (BattleControl* battle = BattleControl::Current()) battle->KillEnemy(0, "dragon", 0.0f);
    Play(&SoundController::PlayDragonDeathSound);
    co_await engine::NextFrame{};
    Play(&SoundController::PlayVictorySound);
    co_await engine::NextFrame{};
    if (GameObject* bar = healthSliderGO.get()) engine::Destroy(*bar);
    co_await engine::NextFrame{};
    StartCoroutine(PlaySkeletonDieRoutine());
    StartCoroutine(CoinReward::CoinGainAnim(gameObject(), false, kCoins, {}));
    const engine::Armature* armature = armatureComponent.get();
    const float clips = armature ? armature->Duration("C") + armature->Duration("E") : 0.0f;
    // Allows for both death clips plus the slack: lengths of 1.0 and 2.0 seconds give 3.3 seconds
    // until removal.
    co_await engine::WaitForSeconds{clips + kRemovalSlack};
    // Fetched again after the wait, as the armature may have gone in the meantime.
    if (engine::Armature* a = armatureComponent.get()) a->Dispose();
    engine::Destroy(gameObject());
}

engine::Routine DragonBehaviour::PlaySkeletonDieRoutine() {
    skeletonAnimStop = true;
    engine::Armature* armature = armatureComponent.get();
    if (!armature) co_return;
    // Copied before Stop and the next Play, which may change the name the armature reports.
    const std::string last = armature->lastAnimationName();
    armature->Stop();
    // From "B" or "B-D" the death goes through "B-E"; from any other clip it goes through "C".
    // Both lead into "E".
    co_await PlayClip(last == "B" || last == "B-D" ? "B-E" : "C");
    co_await PlayClip("E");
    if (engine::Armature* a = armatureComponent.get())
        engine::Tween::On(
            a->gameObject(),
            engine::Tween::Alpha(a->gameObject(), kFadedAlpha, kFadeSeconds, engine::Ease::Linear));
    // The dragon's own object fades beside the armature's, and does so even if the armature is
    // gone by now.
    engine::Tween::On(gameObject(), engine::Tween::Alpha(gameObject(), kFadedAlpha, kFadeSeconds,
                                                         engine::Ease::Linear));
}
