/*
 * Turns the training panel's buttons into equipment for the range. A pick typically takes an
 * index, looks up sprites for the figure in the panel's tables, passes the choice to
 * TrainingManager where it matters there, and shows the picked icon on the tab. Range() is checked
 * for null, so the pictures change even when there is no range controller. A special character is
 * put on by running the bow, helmet and armour buttons in turn. The help screen sets the range's
 * pause flag while it is open.
 */
#include "practice/UITraining.hpp"

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/SceneParts.hpp"
#include "practice/TrainingManager.hpp"

#include <algorithm>
#include <cmath>

namespace {

TrainingManager* Range() {
    return TrainingManager::instance();
}

// Sets the sprite even when it is null, so an index outside a table clears the picture instead of
// keeping the old one.
void SetLook(const engine::Ref<engine::SpriteRenderer>& renderer, UITraining::SpritePtr sprite) {
    if (auto* sr = renderer.get()) sr->sprite = std::move(sprite);
}

void SetLook(const engine::Ref<engine::Image>& image, UITraining::SpritePtr sprite) {
    if (auto* img = image.get()) img->sprite = std::move(sprite);
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* img = image.get()) img->gameObject().SetActive(shown);
}

void Click() {
    PracticeSound::Play(&SoundController::PlayButtonClickSound);
}

// What a special character wears: bow, helmet index and armour index.
struct CharacterKit {
    // The bow is a number counted from 1, as ButtonBows takes it; the other two index their tables
    // directly. The Janissary's bow 9 thus uses entry 8 of the bow sprites, but helmet entry 11
    // and armour entry 7.
    int bow;
    int helmet;
    int armor;
};
constexpr CharacterKit kJanissary{9, 11, 7};
constexpr CharacterKit kBogatyr{10, 12, 8};
constexpr CharacterKit kTemplar{11, 13, 9};

// Added to the button's scale at full swing: 0.05 in width and height, none in depth.
constexpr engine::Vector3 kShake{0.05f, 0.05f, 0.0f};
constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeTurns = 10.0f;

} // namespace

void UITraining::Awake() {
    if (!ClaimInstance()) return;
    // Start and ButtonTutorial repeat and cancel the shake by this same name.
    RegisterInvokable("TutorialButtonAnim", [this] { TutorialButtonAnim(); });
    // The default icons are set before any first frame, so a shield tried in the shop, which
    // the range puts on in its first frame, keeps its own icons.
    SetShieldIcons(static_cast<int>(ShieldType::Standard));
}

void UITraining::Start() {
    // The button shakes only until the help has been opened once; ButtonTutorial stores the key.
    if (SettingsStore::GetInt(kTutorialShownKey, 0) == 0)
        InvokeRepeating("TutorialButtonAnim", kShakeFirstSeconds, kShakeEverySeconds);
    const InventoryController* inventory = InventoryController::instance();
    const ItemType tried = inventory ? inventory->tryItem : ItemType::None;
    SetLook(itemImage, SceneParts::At(itemSprites, static_cast<int>(tried)));
    // Without a tried item the empty picture would pass for a button that does nothing.
    SetShown(itemImage, tried != ItemType::None);
}

void UITraining::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Escape closes the help screen first; only a press without it leaves for the shop.
    if (SceneParts::Shown(tutorialScreen))
        ButtonTutorialBack();
    else
        ButtonShop();
}

const UITraining::SpriteTable& UITraining::BowSprites(int look) const {
    switch (look) {
    case 2:
        return bow2Sprites;
    case 3:
        return bow3Sprites;
    case 4:
        return bow4Sprites;
    // Look 1 and any number outside 2 to 4 give the first set.
    default:
        return bow1Sprites;
    }
}

void UITraining::ButtonContainers(int activeIndex) {
    Click();
    const auto i = static_cast<size_t>(activeIndex);
    // A negative index becomes a huge size_t in the cast, so this one test rejects both ends of
    // the range.
    if (i >= containers.size()) return;
    auto tabLook = [this](size_t tab, const SpriteTable& looks) {
        if (tab < buttonImages.size())
            SetLook(buttonImages[tab], SceneParts::At(looks, static_cast<int>(tab)));
    };
    // Pressing the tab that is open closes it and leaves none open.
    if (SceneParts::Shown(containers[i])) {
        SceneParts::SetShown(containers[i], false);
        tabLook(i, normalSprites);
        return;
    }
    // Closing all tabs before opening one keeps at most one open, whichever was open before.
    for (size_t tab = 0; tab < containers.size(); ++tab) {
        SceneParts::SetShown(containers[tab], false);
        tabLook(tab, normalSprites);
    }
    SceneParts::SetShown(containers[i], true);
    tabLook(i, pressedSprites);
}

void UITraining::ButtonCharacters(int index) {
    TrainingManager* range = Range();
    const auto character = static_cast<CharacterType>(index);
    const CharacterKit* kit = character == CharacterType::Janissary ? &kJanissary
                              : character == CharacterType::Bogatyr ? &kBogatyr
                              : character == CharacterType::Templar ? &kTemplar
                                                                    : nullptr;
    // Characters without a kit keep the bow, helmet, armour and shield raises as they are; only
    // the range's character and the tab icon change.
    if (kit) {
        ButtonBows(kit->bow);
        ButtonHelmets(kit->helmet);
        ButtonArmors(kit->armor);
    }
    if (range && character == CharacterType::Templar) {
        // The Templar brings one raise more, up to 2. With 1 left the second icon appears and the
        // count becomes 2; with 0 left the first icon returns and the count becomes 1. Picking him
        // again at 2 leaves it at 2.
        const bool raiseLeft = range->shieldUse >= 1;
        SetShown(raiseLeft ? shieldImage2 : shieldImage, true);
        range->shieldUse = raiseLeft ? 2 : 1;
    } else if (range && kit) {
        // Only a second raise granted earlier is taken away; the dummy's own raise stays.
        SetShown(shieldImage2, false);
        range->shieldUse = std::min(range->shieldUse, 1);
    }
    if (range) range->currentCharacter = character;
    ShowPicked(kCharacters, index);
}

void UITraining::ButtonBows(int index) {
    Click();
    TrainingManager* range = Range();
    // The bow tables count from 0 and the bow numbers from 1, while sadakSprites is indexed by the
    // number itself: bow 3 takes look 2 but sadak entry 3.
    const int look = index - 1;
    if (range) {
        engine::GameObject* bow = range->PlayerBow();
        // Only the bow in hand is dressed here, in its first pull look; bows put in later get
        // their sprites through activeArrowSpriteIndex.
        SceneParts::SetSprite(bow, SceneParts::At(bow1Sprites, look));
        SceneParts::SetSprite(SceneParts::Child(bow, "Arrow"), SceneParts::At(arrowSprites, look));
        // Stored before ChangeActiveArrowSprite, which dresses the waiting arrow for the current
        // look.
        range->activeArrowSpriteIndex = look;
        range->ChangeActiveArrowSprite();
        range->currentBow = static_cast<BowType>(index);
    }
    SetLook(sadakSR, SceneParts::At(sadakSprites, index));
    ShowPicked(kBows, index);
}

void UITraining::ButtonHelmets(int index) {
    Click();
    SetLook(helmetSR, SceneParts::At(helmetSprites, index));
    ShowPicked(kHelmets, index);
}

void UITraining::ButtonArmors(int index) {
    Click();
    SetLook(armorSR, SceneParts::At(armorSprites, index));
    ShowPicked(kArmors, index);
}

void UITraining::ButtonArrowPowers(int index) {
    Click();
    // The range puts a new arrow of this power on the bow, so no sprite is set from here.
    if (TrainingManager* range = Range()) range->ChangeArrowType(static_cast<ArrowType>(index));
    ShowPicked(kArrowPowers, index);
}

void UITraining::ButtonShields(int index) {
    Click();
    if (TrainingManager* range = Range()) range->currentShield = static_cast<ShieldType>(index);
    SetLook(shieldSR, SceneParts::At(shieldSprites, index));
    SetShieldIcons(index);
    ShowPicked(kShields, index);
}

void UITraining::ShowPicked(Tab tab, int index) {
    const auto t = static_cast<size_t>(tab);
    if (t >= tabIcons.size() || t >= rowIcons.size()) return;
    // A missing icon leaves the tab's old one in place, where SetLook alone would clear it.
    if (SpritePtr icon = SceneParts::At(rowIcons[t], index)) SetLook(tabIcons[t], std::move(icon));
}

// Both looks are stored for later presses, then the normal one is applied, so an icon shown
// pressed at that moment returns to normal.
void UITraining::SetShieldIcons(int shieldType) {
    shieldImageNormalSprite = SceneParts::At(shieldImageNormalSprites, shieldType);
    shieldImagePressedSprite = SceneParts::At(shieldImagePressedSprites, shieldType);
    ShieldNormalImage();
}

void UITraining::ShieldNormalImage() {
    SetLook(shieldImage, shieldImageNormalSprite);
    SetLook(shieldImage2, shieldImageNormalSprite);
}

void UITraining::ShieldPressedImage(int shieldUse) {
    // With a count of 1 the second icon, the one for the extra raise, looks pressed; with any
    // other count it is the first.
    SetLook(shieldUse == 1 ? shieldImage2 : shieldImage, shieldImagePressedSprite);
}

void UITraining::ButtonTutorial() {
    if (TrainingManager* range = Range()) range->isGamePaused = true;
    SceneParts::SetShown(tutorialScreen, true);
    SettingsStore::SetInt(kTutorialShownKey, 1);
    // Stops further shakes; one already running plays to its end in its own tween.
    CancelInvoke("TutorialButtonAnim");
}

void UITraining::ButtonTutorialBack() {
    SceneParts::SetShown(tutorialScreen, false);
    if (TrainingManager* range = Range()) range->isGamePaused = false;
}

void UITraining::ButtonShop() {
    Click();
    engine::SceneManager::LoadScene("Shop");
}

void UITraining::TutorialButtonAnim() {
    engine::GameObject* button = tutorialButton.get();
    if (!button) return;
    engine::Ref<engine::GameObject> target(*button);
    // Taken as the resting scale, so a shake must not start before the last has ended, or the
    // button would settle at a wrong size.
    const engine::Vector3 rest = button->transform().localScale();
    StartCoroutine(engine::Tween::Run(kShakeSeconds, engine::Ease::Linear, [target, rest](float k) {
        engine::GameObject* shaken = target.get();
        if (!shaken) return;
        // Ten sine turns that fade out: at k = 0.025 the sine is 1 and the swing 0.975, about
        // 0.049 on the scale; at k = 1 the factor is 0 and the button is back at rest.
        const float swing = std::sin(k * kShakeTurns * 2.0f * engine::Mathf::PI) * (1.0f - k);
        shaken->transform().SetLocalScale(rest + kShake * swing);
    }));
}
