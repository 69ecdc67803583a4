/*
 * Keeps the range going: a dummy to shoot at, an arrow on the bow, the shield and the bow's poses.
 * Hits arrive through HeadShot, BodyShot and LegShot and meet in Shot, which lowers the health and
 * starts either the burn or the fade to a new dummy; Update supplies arrows and answers shield
 * touches. The longer actions are coroutines that hold each other off through shared flags: dying
 * during the fade, isNonPermeableShieldActive while a shield blocks, isSadakAnimPlaying while the
 * hand is at the quiver.
 */
#include "practice/TrainingManager.hpp"

#include "archery/QuiverDraw.hpp"
#include "archery/ShieldTimer.hpp"
#include "core/InventoryController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "practice/ArrowMovementTraining.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/PracticeWorld.hpp"
#include "practice/SceneParts.hpp"
#include "practice/UITraining.hpp"

using engine::GameObject;
using engine::Vector3;
using Sound = SoundController;

namespace {

// The health bar floats this far above the dummy's root.
const Vector3 kBarAbove{0.0f, 1.8f, 0.0f};

UITraining* Panel() {
    return UITraining::instance();
}

void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

} // namespace

void TrainingManager::Awake() {
    ClaimInstance();
}

void TrainingManager::Start() {
    arrowPrefab = arrowPrefabs[0];
    if (GameObject* s = shield.get()) shieldCollider = s->GetComponent<engine::CircleCollider2D>();
    activeArrowSpriteIndex = -1;
    // The tried equipment comes before the dummy, because setting up the dummy reads the character
    // and item to decide how many shields there are.
    SetTryItem();
    InstantiateSamanAdam();
    // An arrow already put up by the steps above is kept, so a second one does not join it on the
    // bow.
    if (!activeArrow.get()) InstantiatePlayerArrow();
}

// Puts on what the player chose to try by pressing the panel's own buttons, so the panel and the
// range stay in step. A standard value means nothing was chosen there.
void TrainingManager::SetTryItem() {
    const InventoryController* inventory = InventoryController::instance();
    UITraining* panel = Panel();
    if (!inventory || !panel) return;
    if (inventory->tryCharacter != CharacterType::Standard)
        panel->ButtonCharacters(static_cast<int>(inventory->tryCharacter));
    if (inventory->tryBow != BowType::Standard)
        panel->ButtonBows(static_cast<int>(inventory->tryBow));
    // Helmet and armor buttons count from the first one after the standard, so value 1 presses
    // button 0; the other kinds pass their value unchanged.
    if (inventory->tryHelmet != HelmetType::Standard)
        panel->ButtonHelmets(static_cast<int>(inventory->tryHelmet) - 1);
    if (inventory->tryArmor != ArmorType::Standard)
        panel->ButtonArmors(static_cast<int>(inventory->tryArmor) - 1);
    if (inventory->tryArrow != ArrowType::Standard)
        panel->ButtonArrowPowers(static_cast<int>(inventory->tryArrow));
    if (inventory->tryShield != ShieldType::Standard)
        panel->ButtonShields(static_cast<int>(inventory->tryShield));
    if (inventory->tryItem != ItemType::None) currentItem = inventory->tryItem;
}

void TrainingManager::Update() {
    // Set before the early return, so the bar also follows the health during the fade and a pause,
    // and without calling the slider's listeners.
    if (auto* bar = samanHealthSlider.get())
        bar->SetValueWithoutNotify(static_cast<float>(samanHealth));
    if (dying || isGamePaused) return;
    // The burn takes health without going through Shot, so its end at zero is noticed here.
    if (samanHealth <= 0) StartCoroutine(KillSamanRoutine());
    HandleShieldTouches();
    if (!dying && ArrowWanted()) InstantiatePlayerArrow();
}

// A new arrow is due once the last one was shot, and also when it is gone (shot during the
// fade and destroyed with the old dummy, or fallen off the range), so the supply never stops.
bool TrainingManager::ArrowWanted() const {
    const GameObject* arrow = activeArrow.get();
    if (!arrow) return true;
    const auto* movement = arrow->GetComponent<ArrowMovementTraining>();
    // An arrow without the movement component counts as still waiting and is not replaced.
    return movement && movement->isThrown;
}

// The right half of the screen belongs to the shield, as the left half does to the draw. A touch
// raises it when it begins low enough and off the panel, with a use left and no shield up.
void TrainingManager::HandleShieldTouches() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    UITraining* panel = Panel();
    for (const engine::Touch& touch : engine::Input::touches()) {
        const Vector3 p = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
        const bool shieldDown = !SceneParts::Shown(shield);
        if (p.x > 0.0f && touch.phase == engine::TouchPhase::Began && shieldUse >= 1 &&
            shieldDown) {
            if (p.y < kShieldTouchMaxY &&
                !engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) {
                // Lowered before the panel is told, so the panel gets the number of uses that
                // remain.
                --shieldUse;
                if (panel) panel->ShieldPressedImage(shieldUse);
                StartCoroutine(ShieldActiveRoutine());
            }
        } else if (p.x > 0.0f && touch.phase == engine::TouchPhase::Ended && panel) {
            panel->ShieldNormalImage();
            // The icons go out when the finger lifts. With two uses, the first leaves 1 and hides
            // shieldImage2, the second leaves 0 and hides shieldImage.
            if (shieldUse <= 0)
                SetShown(panel->shieldImage.get(), false);
            else if (shieldUse == 1)
                SetShown(panel->shieldImage2.get(), false);
        }
    }
}

// The three hits differ in sound and damage. The sound comes first, so a hit on a fading dummy is
// still heard although Shot ignores it.
void TrainingManager::HeadShot() {
    PracticeSound::Play(&Sound::PlayHitHeadSamanSound);
    Shot(kHeadDamage);
}

void TrainingManager::BodyShot() {
    PracticeSound::Play(&Sound::PlayHitBodySamanSound);
    Shot(kBodyDamage);
}

void TrainingManager::LegShot() {
    PracticeSound::Play(&Sound::PlayHitLegSamanSound);
    Shot(kLegDamage);
}

// A hit that kills starts the fade; a flamed one that leaves some health starts a burn instead.
// Several burns can run side by side, each taking its own points.
void TrainingManager::Shot(int damage) {
    if (dying) return;
    samanHealth -= damage;
    if (samanHealth <= 0)
        StartCoroutine(KillSamanRoutine());
    else if (currentArrow == ArrowType::Flamed)
        StartCoroutine(FlamedArrowShotRoutine());
}

// The points go on a fixed schedule from the hit, so frame lengths do not add up over a burn.
engine::Routine TrainingManager::FlamedArrowShotRoutine() {
    const double start = engine::Time::timeAsDouble();
    int steps = 0;
    // Takes one point at once and one more at each step. With 40 left after the hit, the 40th
    // point brings the health to 0; the fade then sets dying, which ends the loop.
    for (int counter = samanHealth; counter >= 0 && !dying; --counter) {
        --samanHealth;
        // Step n is due at start + n * kBurnStepSeconds, so a late frame shortens the next wait
        // and does not push the rest back.
        co_await PracticeWorld::Until(start + kBurnStepSeconds * ++steps);
    }
}

engine::Routine TrainingManager::KillSamanRoutine() {
    // Set before anything else: it keeps further hits, and the zero health seen in Update, from
    // starting a second fade.
    dying = true;
    PracticeSound::Play(&Sound::PlayDisappearSamanSound);
    // Remembers the dummy that died, since samanAdam will point to its successor.
    engine::Ref<GameObject> saman = samanAdam;
    StartCoroutine(engine::Tween::Run(kFadeSeconds, engine::Ease::Linear, [this, saman](float k) {
        // Alpha goes from 1 to kFadeAlpha, halfway between them at k = 0.5. SetSamanAlpha works on
        // the current dummy, so the test of the old one keeps a late step from fading the new one.
        if (saman.get()) SetSamanAlpha(1.0f + (kFadeAlpha - 1.0f) * k);
    }));
    co_await engine::WaitForSeconds{kFadeSeconds};
    if (GameObject* old = saman.get()) engine::Destroy(*old);
    InstantiateSamanAdam();
    SetSamanAlpha(1.0f);
    samanHealth = 100;
    // Cleared last, once the new dummy stands with full health; earlier, Update would find the old
    // zero and start another fade.
    dying = false;
}

void TrainingManager::SetSamanAlpha(float alpha) {
    GameObject* saman = samanAdam.get();
    if (!saman) return;
    // Inactive renderers are included, so parts shown later match the rest.
    for (auto* sr : saman->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->color.a = alpha;
}

void TrainingManager::InstantiateSamanAdam() {
    // Without a template or a spawn point everything below is skipped too, including the refill of
    // the shield uses.
    if (!samanAdamPrefab || spawnPoints.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
    const GameObject* point = spawnPoints[static_cast<size_t>(index)].get();
    // A spawn point whose object is gone stands for the world origin.
    const Vector3 at = point ? point->transform().position() : Vector3::zero();
    samanAdam = engine::Instantiate(*samanAdamPrefab, at, engine::Quaternion::identity());

    // The bar is an interface element, so the world point above the dummy goes through the screen
    // to its canvas. It is placed once per dummy and does not follow it.
    if (auto* bar = samanHealthSlider.get())
        if (const engine::Camera* camera = engine::Camera::main())
            SceneParts::PlaceAtScreenPoint(bar->gameObject(),
                                           camera->WorldToScreenPoint(at + kBarAbove));

    // The character and the item do not add up: either one gives two raises, and both together
    // still give two.
    const bool twoRaises =
        currentCharacter == CharacterType::Templar || currentItem == ItemType::ExtraShield;
    shieldUse = twoRaises ? 2 : 1;
    if (UITraining* panel = Panel()) {
        if (twoRaises) SetShown(panel->shieldImage2.get(), true);
        SetShown(panel->shieldImage.get(), true);
    }
    // Each new dummy starts with the shield down and its collider off.
    SceneParts::SetShown(shield, false);
    if (auto* collider = shieldCollider.get()) collider->SetEnabled(false);
}

// Raises the shield for a time that depends on its kind, then lowers it. While a blocking shield
// is up, the flag stops both shots and changes of the bow's pose.
engine::Routine TrainingManager::ShieldActiveRoutine() {
    PracticeSound::Play(&Sound::PlayShieldActiveSound);
    if (currentShield != ShieldType::Permeable) BowPullShieldActive();
    isNonPermeableShieldActive = true;
    SceneParts::SetShown(shield, true);
    if (auto* collider = shieldCollider.get()) collider->SetEnabled(true);
    float duration = 1.2f;
    if (currentShield == ShieldType::Long) {
        duration = 2.2f;
    } else if (currentShield == ShieldType::Permeable) {
        duration = 1.5f;
        // A permeable shield lets the player go on shooting, so the flag falls again before the
        // wait begins and the bow keeps following the draw.
        isNonPermeableShieldActive = false;
    }
    SceneParts::SetShown(shieldTimer, true);
    if (GameObject* timer = shieldTimer.get())
        if (auto* countdown = timer->GetComponent<ShieldTimer>()) countdown->SetTimeLeft(duration);

    co_await engine::WaitForSeconds{duration};
    // What has gathered under the shield is removed before it is hidden, so the next raise starts
    // with an empty one.
    SceneParts::DropChildren(shield);
    if (auto* collider = shieldCollider.get()) collider->SetEnabled(false);
    SceneParts::SetShown(shield, false);
    SceneParts::SetShown(shieldTimer, false);
    // The warning belongs to the shield and goes with it, even if its own time is not up yet.
    SceneParts::SetShown(shieldWaitWarning, false);
    isNonPermeableShieldActive = false;
}

void TrainingManager::InstantiatePlayerArrow() {
    // An arrow put up while the hand is already at the quiver shares the running animation and
    // does not start a second one.
    if (!isSadakAnimPlaying) StartCoroutine(SadakAnimationRoutine());
    if (!arrowPrefab) return;
    GameObject& arrow = engine::Instantiate(*arrowPrefab);
    arrow.transform().SetRotation(engine::Quaternion::identity());
    // The arrow is there from the start of the hand's movement; its own lock, which lasts
    // arrowStartAnimTime, holds back the shot.
    activeArrow = arrow;
    ChangeActiveArrowSprite();
}

// Shows the arm reaching for the quiver in place of the bow's drawing arm, then swaps them back.
engine::Routine TrainingManager::SadakAnimationRoutine() {
    isSadakAnimPlaying = true;
    engine::Ref<GameObject> draw;
    if (playerStartArrow) {
        draw = QuiverDraw::Show(*playerStartArrow, arrowStartAnimTime, &TrainingManager::instance);
        // An index of -1 means that no arrow look was picked, and the template's own sprite stays.
        if (activeArrowSpriteIndex != -1)
            if (UITraining* panel = Panel())
                SceneParts::SetSprite(SceneParts::Child(draw.get(), "arrow"),
                                      SceneParts::At(panel->arrowSprites, activeArrowSpriteIndex));
    }
    SetBowChildrenShown(false);
    co_await engine::WaitForSeconds{arrowStartAnimTime};
    if (GameObject* shown = draw.get()) engine::Destroy(*shown);
    // Looks up the bow anew, so the arm reappears on whichever bow is up by now, even if it was
    // replaced during the wait.
    SetBowChildrenShown(true);
    isSadakAnimPlaying = false;
}

GameObject* TrainingManager::BowArrow() const {
    return SceneParts::Child(playerBow.get(), "Arrow");
}

void TrainingManager::SetBowChildrenShown(bool shown) {
    QuiverDraw::ShowDrawingArm(playerBow.get(), shown);
}

// Poses are separate templates, so changing one destroys the bow and builds another. Whatever was
// set on the old bow (sprites, arrow effects, hidden arm) has to be put on again here. A null
// template leaves the present bow up; look tells the panel which sprites belong to the pose.
void TrainingManager::ReplaceBow(const engine::Template* bowTemplate, int look) {
    if (!bowTemplate) return;
    if (GameObject* old = playerBow.get()) engine::Destroy(*old);
    GameObject& bow = engine::Instantiate(*bowTemplate);
    // Stored before the steps below, because SetBowChildrenShown works on playerBow.
    playerBow = bow;
    if (activeArrowSpriteIndex != -1)
        if (const UITraining* panel = Panel()) {
            SceneParts::SetSprite(&bow,
                                  SceneParts::At(panel->BowSprites(look), activeArrowSpriteIndex));
            SceneParts::SetSprite(SceneParts::Child(&bow, "Arrow"),
                                  SceneParts::At(panel->arrowSprites, activeArrowSpriteIndex));
        }
    ShowArrowPower(bow);
    // A bow put up while the hand is still at the quiver waits for it like the one it replaces.
    if (isSadakAnimPlaying) SetBowChildrenShown(false);
}

// Sets both effects on every call, so a standard arrow turns off whatever was on before. A bow
// without these children is left as it is.
void TrainingManager::ShowArrowPower(GameObject& bow) const {
    if (GameObject* fire = SceneParts::Child(&bow, "Arrow/fireAnim"))
        fire->SetActive(currentArrow == ArrowType::Flamed);
    if (GameObject* strong = SceneParts::Child(&bow, "Arrow/strongAnim"))
        strong->SetActive(currentArrow == ArrowType::Strong);
}

void TrainingManager::BowEmpty() {
    // While a blocking shield is up, this and the pull poses do nothing, so the bow stays in the
    // shield pose.
    if (isNonPermeableShieldActive) return;
    ReplaceBow(playerBowPrefabs[0], 1);
    if (GameObject* head = playerHead.get())
        head->transform().SetLocalRotation(engine::Quaternion::identity());
}

void TrainingManager::BowPull1() {
    if (isNonPermeableShieldActive) return;
    ReplaceBow(currentBow == BowType::Chukonu ? playerBowChukonu : playerBowPrefabs[0], 1);
}

void TrainingManager::BowPull2() {
    if (isNonPermeableShieldActive) return;
    // From the second pull on the Chukonu uses template 3, while other bows step through 1, 2 and
    // 3. The look still counts the pull, so the sprites can differ where the template does not.
    ReplaceBow(playerBowPrefabs[currentBow == BowType::Chukonu ? 3 : 1], 2);
}

void TrainingManager::BowPull3() {
    if (isNonPermeableShieldActive) return;
    ReplaceBow(playerBowPrefabs[currentBow == BowType::Chukonu ? 3 : 2], 3);
}

void TrainingManager::BowPull4() {
    if (isNonPermeableShieldActive) return;
    ReplaceBow(playerBowPrefabs[3], 4);
}

// The one pose that does not ask for the flag: it has to take effect for the shield itself.
void TrainingManager::BowPullShieldActive() {
    ReplaceBow(playerBowPrefabs[4], 4);
}

// Bow, head and waiting arrow are turned together by the same rotation, so they stay in line.
void TrainingManager::ChangeBowRotation(engine::Quaternion q) {
    if (isNonPermeableShieldActive) return;
    TurnWithAim(playerBow.get(), playerHead.get(), activeArrow.get(), q);
}

// The type's value is the index into arrowPrefabs, so the table must follow the order of the enum.
void TrainingManager::ChangeArrowType(ArrowType newType) {
    currentArrow = newType;
    arrowPrefab = arrowPrefabs[static_cast<size_t>(newType)];
    // A waiting arrow is replaced, but one in flight is left to finish. The new arrow becomes the
    // active one at once, so Update does not add another.
    if (GameObject* waiting = activeArrow.get(); waiting && !ArrowWanted())
        engine::Destroy(*waiting);
    InstantiatePlayerArrow();
    // The bow keeps its present pose; only the effects on its arrow change.
    if (GameObject* bow = playerBow.get()) ShowArrowPower(*bow);
}

void TrainingManager::ChangeActiveArrowSprite() {
    GameObject* arrow = activeArrow.get();
    if (!arrow || activeArrowSpriteIndex == -1) return;
    SceneParts::SetSprite(arrow, SceneParts::At(arrowRightSprites, activeArrowSpriteIndex));
}
