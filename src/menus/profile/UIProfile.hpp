#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The profile: lifetime statistics, the figure in what is worn, changing any owned piece of
// equipment, and the item slots: which owned perk items are worn, and buying one more slot.
class UIProfile : public SingletonBehaviour<UIProfile> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    static constexpr int kSlotCount = 6;

    // What the add button at slot k + 1 asks, in coins.
    static constexpr std::array<int, kSlotCount - 1> kSlotPrices{5000, 15000, 40000, 100000,
                                                                 250000};

    // Scene data: the statistics lines.
    engine::Ref<engine::Text> CoinsSpentText, HoursPlayedText, SingleMaxKillText,
        SingleTotalKillText, SingleTotalDeathsText, SingleKillDeathRatioText, MultiTotalKillText,
        MultiTotalDeathsText, MultiKillDeathRatioText;
    // The top-level category buttons (each with a child "Text") and their pages.
    std::vector<engine::Ref<engine::Image>> categoryImages;
    SpritePtr catNormalSprite, catPressedSprite;
    std::vector<engine::Ref<engine::GameObject>> catContainers;
    // The equipment kind buttons and pages: 0 characters, 1 bows, 2 helmets, 3 armours,
    // 4 arrows, 5 shields, 6 items. Child c of pages 0 to 5 stands for member c of the kind.
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::vector<SpritePtr> normalSprites, pressedSprites;
    std::vector<engine::Ref<engine::GameObject>> containers;
    // The figure's bow, its arrow and its quiver (by BowType), helmet, armour and shield;
    // any renderer may be absent.
    engine::Ref<engine::SpriteRenderer> bowSR, arrowSR, sadakSR, helmetSR, armorSR, shieldSR;
    std::vector<SpritePtr> bowSprites, arrowSprites, sadakSprites, helmetSprites, armorSprites,
        shieldSprites;
    engine::Ref<engine::GameObject> arrowFireAnim, arrowStrongAnim;
    // By item member value - 1; each has a button.
    std::vector<engine::Ref<engine::Image>> ownedItemImages;
    // The six item slots, each with a button.
    std::vector<engine::Ref<engine::Image>> currentItemImages;
    // Entry k buys slot k + 1.
    std::vector<engine::Ref<engine::GameObject>> itemAddButtons;
    // By ItemType; entry 0 is the empty slot's look.
    std::vector<SpritePtr> itemSprites;
    // Its child "Button" has a child "Text" that shows the diamond price.
    engine::Ref<engine::GameObject> diamonds4CoinsPopup;
    int diamond4CoinDcnt = 0;

    // The child of a kind page's member shown while that member is worn.
    static constexpr const char* kWornMark = "Worn";

    const std::vector<SpritePtr>& ArrowSprites() const { return arrowSprites; }

    void ButtonCategories(int index);
    void ButtonContainers(int activeIndex);
    void ButtonCharacters(int index);
    void ButtonBows(int index);
    void ButtonHelmets(int index);
    void ButtonArmors(int index);
    void ButtonArrowPowers(int index);
    void ButtonShields(int index);
    void ButtonOwnedItems(int index);
    void ButtonCurrentItems(int index);
    // Buys one more slot for coin coins.
    void ItemPlaceAdd(int coin);
    void ButtonDiamond4CoinsPopupYes();
    void ButtonDiamond4CoinsPopupCross();
    // Click sound, the main menu, then the banner back.
    void ButtonHome();

    // The rounded-down share of kills among kills and deaths, in percent (0 with neither).
    static int SuccessRate(int kills, int deaths);
    // Whole seconds as total hours, minutes and seconds: "HH:MM:SS".
    static std::string PlayTime(int seconds);

  protected:
    void Start() override;
    void Update() override;

  private:
    void GetCurrentItems();
    void SetStatistics();
    void SetItemSlots();
    // The new slot and the first owned item not yet worn, stored with the payment.
    void ItemPlaceAdded();
    // Disables and dims the members of the kind's page that are not owned.
    void DimNotOwned(int kind);
    // Shows the worn mark on the member of each kind page that is worn, hides the others.
    void MarkWorn();
    void ShowBow(int bow);
    void ShowArrowPower(int arrow);
    void TakeOffSpecialCharacter();
};
