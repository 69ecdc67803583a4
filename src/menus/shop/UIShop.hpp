#pragma once

#include "core/SingletonBehaviour.hpp"
#include "menus/shop/EquipmentFigure.hpp"
#include "menus/shop/ShopPrices.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The shop: what is owned and worn in every tab, buying for coins or diamonds
// (with diamonds standing in when coins run short), equipping, the two-hour Chukonu rental
// and trying an item on in the training range.
class UIShop : public SingletonBehaviour<UIShop> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // The rental's length shown at the moment of the sale (not looked up by language).
    static constexpr const char* kChukonuSoldText = "Remaining time\n02:00:00";
    static constexpr engine::Vector2 kEquipLookSize{321.0f, 98.0f};
    static constexpr engine::Vector2 kTickLookSize{126.0f, 126.0f};

    // One tab's entries: entry i belongs to member value i + 1 of the tab's kind.
    struct TabEntries {
        std::vector<engine::Ref<engine::GameObject>> buyButtons;
        std::vector<engine::Ref<engine::GameObject>> tryButtons;
        // The equip marks: hidden (not owned), the equip look (owned) or the tick (worn).
        std::vector<engine::Ref<engine::Image>> ticks;
    };

    // Scene data.
    std::vector<engine::Ref<engine::Image>> buttonSRs;
    std::vector<SpritePtr> buttonSpritesPassive, buttonSpritesActive;
    std::vector<engine::Ref<engine::GameObject>> containers;
    std::array<TabEntries, kShopTabCount> entries;
    engine::Ref<engine::Text> chukonuText;
    // The archer wearing what is worn.
    engine::Ref<EquipmentFigure> figure;
    SpritePtr tickSprite, equipSprite;
    // Its child "Button" has a child "Text" that shows the diamond price.
    engine::Ref<engine::GameObject> diamonds4CoinsPopup;

    // What the home and back keys do; the main menu when empty.
    std::function<void()> leave;

    // The sale waiting in the popup, kept until the next coin shortage.
    std::optional<ShopTab> diamond4CoinItemType;
    int diamond4CoinItemTypeInt = 0;
    int diamond4CoinDcnt = 0;
    // The remaining rental last read, in seconds.
    double chukonuTimeRemaining = 0.0;

    // Tab buttons.
    void ButtonContainers(int activeIndex);
    // The buy, equip-mark and try buttons of each entry (member = its member value).
    void ButtonBuy(ShopTab tab, int member);
    void ButtonEquip(ShopTab tab, int member);
    void ButtonTry(ShopTab tab, int member);
    void ButtonDiamond4CoinsPopupYes();
    void ButtonDiamond4CoinsPopupCross();
    // Click sound, then leave (or the main menu, then the banner back).
    void ButtonHome();

    // HH:MM:SS of whole seconds (hours may pass 23).
    static std::string Clock(double seconds);

  protected:
    void Start() override;
    void Update() override;

  private:
    void CheckOwnedItems();
    // Every owned mark of the tab's kind gets the equip look.
    void ResetEquipButtons(ShopTab tab);
    void ShowWorn(ShopTab tab, int member);
    void DressFigure();
    // The payment, the ownership, the worn member and the rental start in one batch; false
    // (nothing stored) when pay finds the balance short.
    template <class Pay> bool Deliver(ShopTab tab, int member, Pay pay);
    // What follows a sale on screen and in the analytics.
    void AfterSale(ShopTab tab, int member, int pricePaid);
    void ShowDiamondPrice(ShopTab tab, int member, int coinPrice);
    void UpdateRental();
    TabEntries& Entries(ShopTab tab) { return entries[static_cast<size_t>(tab)]; }
};
