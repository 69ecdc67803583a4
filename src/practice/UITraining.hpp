#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

// The training range's panel: tabs of buttons that change the range's equipment on the spot
// (character, bow, helmet, armour, arrow power, shield), the two shield-raise icons, the icon
// of the item tried in the shop, and a help screen whose button shakes until it has been
// opened once. Its back button and the back key return to "Shop".
class UITraining : public SingletonBehaviour<UITraining> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using SpriteTable = std::vector<SpritePtr>;
    template <class T> using Ref = engine::Ref<T>;

    // The tab buttons with their normal and pressed looks, and each tab's row of buttons.
    std::vector<Ref<engine::Image>> buttonImages;
    SpriteTable normalSprites, pressedSprites;
    std::vector<Ref<engine::GameObject>> containers;
    // Each tab's icon, and the icons of its row by the handler's index: the tab shows the
    // one picked.
    std::vector<Ref<engine::Image>> tabIcons;
    std::vector<SpriteTable> rowIcons;
    // By bow look index (bow number minus 1): the arrow on the bow and in the quiver draw,
    // and the bow in pull state 1 (also empty), 2, 3 and 4 (also shield raised).
    SpriteTable arrowSprites, bow1Sprites, bow2Sprites, bow3Sprites, bow4Sprites;
    // The figure's quiver (by BowType), helmet (HelmetType - 1), armour (ArmorType - 1) and
    // shield (ShieldType).
    Ref<engine::SpriteRenderer> sadakSR, helmetSR, armorSR, shieldSR;
    SpriteTable sadakSprites, helmetSprites, armorSprites, shieldSprites;
    // The shield-raise icons' looks by ShieldType, and the two icons.
    SpriteTable shieldImageNormalSprites, shieldImagePressedSprites;
    Ref<engine::Image> shieldImage, shieldImage2;
    Ref<engine::GameObject> tutorialButton, tutorialScreen;
    Ref<engine::Image> itemImage;
    SpriteTable itemSprites; // by ItemType

    // The icon looks of the shield in use.
    SpritePtr shieldImageNormalSprite, shieldImagePressedSprite;

    // Stored once the help screen has been opened: its button stops shaking for good.
    static constexpr std::string_view kTutorialShownKey = "TutorialShown";
    static constexpr float kShakeFirstSeconds = 2.0f;
    static constexpr float kShakeEverySeconds = 5.0f;

    // Tabs by the order of the rows.
    enum Tab : int { kCharacters, kBows, kHelmets, kArmors, kArrowPowers, kShields };

    // The bow sprites of a pull look (1 to 4).
    const SpriteTable& BowSprites(int look) const;

    void ButtonContainers(int activeIndex);
    // A special character wears its own bow, helmet and armour; the Templar grants a second
    // shield raise.
    void ButtonCharacters(int index);
    // index: BowType 1 to 11.
    void ButtonBows(int index);
    // index: HelmetType - 1 and ArmorType - 1.
    void ButtonHelmets(int index);
    void ButtonArmors(int index);
    void ButtonArrowPowers(int index);
    void ButtonShields(int index);
    void ButtonTutorial();
    void ButtonTutorialBack();
    void ButtonShop();

    // Both icons in the normal look; the icon spent by a raise with shieldUse left (the
    // second one with one left) in the pressed look.
    void ShieldNormalImage();
    void ShieldPressedImage(int shieldUse);
    // A short shake of the help button.
    void TutorialButtonAnim();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetShieldIcons(int shieldType);
    // The tab takes the icon of the row's button index.
    void ShowPicked(Tab tab, int index);
};
