/*
 * Puts together the shop's objects, either as a scene of its own or as a panel over a battle, and
 * wires their buttons to one UIShop. Both entry points create the UIShop first, because BuildTabs
 * and BuildPopup store references in it and their click handlers capture it by reference.
 * BuildTabs makes a button and a page for each item kind, and BuildCard fills the page with one
 * card per priced member. The handlers just pass the tab and member on to the UIShop, which holds
 * the shop's state.
 */
#include "menus/MenuScenes.hpp"

#include "core/ItemTypes.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "menus/shop/ItemIcons.hpp"
#include "menus/shop/ShopWidgets.hpp"
#include "menus/shop/UIShop.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <array>
#include <functional>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

// This table and the page names below are indexed by ShopTab value, so their order must follow the
// enum. These are language keys for the labels; the page names only name objects.
constexpr std::array<const char*, kShopTabCount> kTabKeys{
    "TAB_CHARACTERS", "TAB_BOWS",    "TAB_HELMETS", "TAB_ARMORS",
    "TAB_ARROWS",     "TAB_SHIELDS", "TAB_ITEMS"};
constexpr std::array<const char*, kShopTabCount> kPageNames{
    "Characters", "Bows", "Helmets", "Armors", "Arrows", "Shields", "Items"};

// The pages' grid: four cards a row, three rows, right of the figure.
constexpr int kColumns = 4;
constexpr Vector2 kCardSize{355.0f, 240.0f};
// The step leaves gaps of 17 units across and 12 down. Four columns span 3 * 372 + 355 = 1471 of
// the page's 1490 units, and three rows span 2 * 252 + 240 = 744 of its 780.
constexpr Vector2 kCardStep{372.0f, 252.0f};
constexpr Vector2 kFirstCard{-558.0f, 252.0f};
constexpr float kTabStep = 210.0f;
constexpr Vector2 kPageCentre{210.0f, -82.0f};
// The pages are drawn smaller than they are laid out, so they end above the ad banner.
constexpr float kPageScale = 0.85f;

// One card: the picture, the buy button with its price, the try button (when tryOn) and the
// equip mark.
void BuildCard(Transform& page, UIShop& shop, ShopTab tab, int member, int slot, bool tryOn) {
    // Slots fill the grid row by row: slot 5 is column 1, row 1, so x = -558 + 372 = -186 and y =
    // 252 - 252 = 0. The twelve perk items use every slot; a thirteenth card would land at y =
    // -504, below the page's edge at -390.
    const Vector2 position{kFirstCard.x + kCardStep.x * static_cast<float>(slot % kColumns),
                           kFirstCard.y - kCardStep.y * static_cast<float>(slot / kColumns)};
    const std::string name = "Item" + std::to_string(member);
    engine::Image& card = UI::CreatePicture(page, name, "shop/card", position, kCardSize);
    card.preserveAspect = false;
    Transform& c = card.transform();
    UI::CreatePicture(c, "Icon", ItemIcons::Of(tab, member), {0.0f, 42.0f}, {150.0f, 140.0f});

    // Read without a check, so the member must be on sale. BuildTabs passes 1 to Count(tab),
    // exactly the range that has a price.
    const ShopPrice price = *ShopPrices::Of(tab, member);
    const bool coins = price.currency == Currency::Coins;
    // Without the try button the buy button takes the middle.
    engine::Button& buy = UI::CreateSpriteButton(c, "ButtonBuy", "menu/button_green",
                                                 {tryOn ? -42.0f : 0.0f, -70.0f}, {250.0f, 86.0f});
    W::IconAndText(buy.transform(), coins ? "menu/icon_coin" : "menu/icon_diamond", 22.0f, 56.0f,
                   std::to_string(price.amount), 38, 18.0f);
    UI::OnClick(buy, shop, [&shop, tab, member] { shop.ButtonBuy(tab, member); });

    engine::Ref<GameObject> tryButton;
    if (tryOn) {
        engine::Button& button =
            W::IconButton(c, "ButtonTry", "menu/icon_training", {128.0f, -70.0f}, 86.0f);
        UI::OnClick(button, shop, [&shop, tab, member] { shop.ButtonTry(tab, member); });
        tryButton = &button.gameObject();
    }

    engine::Button& mark =
        UI::CreateSpriteButton(c, "Mark", "shop/equip", {0.0f, -66.0f}, UIShop::kEquipLookSize);
    W::Label(mark.transform(), "EquipText", "EQUIP", 44, {0.0f, 4.0f}, {280.0f, 80.0f});
    UI::OnClick(mark, shop, [&shop, tab, member] { shop.ButtonEquip(tab, member); });
    // The mark covers the same strip of the card as the buy and try buttons, so it starts hidden,
    // which is the state of an item not owned.
    mark.gameObject().SetActive(false);

    UIShop::TabEntries& e = shop.entries[static_cast<size_t>(tab)];
    e.buyButtons.emplace_back(&buy.gameObject());
    // Pushed even when empty, so that index i means member i + 1 in all three lists. For the same
    // reason the cards of a tab must be built in ascending member order.
    e.tryButtons.push_back(tryButton);
    e.ticks.emplace_back(mark.gameObject().GetComponent<engine::Image>());

    // Only the rented bow's card has this text. It is centred on the icon and starts empty.
    if (tab == ShopTab::Bows && member == static_cast<int>(BowType::Chukonu)) {
        engine::Text& rental = W::Plain(c, "ChukonuText", "", 30, {0.0f, 42.0f}, {300.0f, 90.0f});
        shop.chukonuText = &rental;
    }
}

void BuildTabs(Transform& canvas, UIShop& shop, bool tryOn) {
    shop.buttonSpritesPassive.clear();
    shop.buttonSpritesActive.clear();
    for (int t = 0; t < kShopTabCount; ++t) {
        const auto tab = static_cast<ShopTab>(t);
        const auto i = static_cast<size_t>(t);
        // t - 3 runs from -3 to 3, which centres the row of tabs over the pages: the first stands
        // at x = 210 - 630 = -420, the last at 210 + 630 = 840.
        engine::Button& button = ShopWidgets::Tab(
            canvas, std::string("Tab") + kPageNames[i], ItemIcons::OfTab(tab), kTabKeys[i],
            {kPageCentre.x + kTabStep * static_cast<float>(t - kShopTabCount / 2), 320.0f}, t == 0);
        // t is captured by value, since the loop variable is gone by the time of a click.
        UI::OnClick(button, shop, [&shop, t] { shop.ButtonContainers(t); });
        shop.buttonSRs.emplace_back(button.gameObject().GetComponent<engine::Image>());
        shop.buttonSpritesPassive.push_back(engine::Sprite::Load("shop/tab"));
        shop.buttonSpritesActive.push_back(engine::Sprite::Load("shop/tab_active"));

        engine::Image& page =
            UI::CreatePicture(canvas, kPageNames[i], "shop/page", kPageCentre, {1490.0f, 780.0f});
        page.preserveAspect = false;
        // The scale applies to the cards too. The page's 780 units shrink to 663, so it reaches
        // from about y = 249 down to -413 and its top stays just under the tab buttons, which end
        // at 255.
        page.transform().SetLocalScale({kPageScale, kPageScale, 1.0f});
        for (int member = 1; member <= ShopPrices::Count(tab); ++member)
            BuildCard(page.transform(), shop, tab, member, member - 1, tryOn);
        shop.containers.emplace_back(&page.gameObject());
        // The open page has to be the one whose tab button was given the active look above.
        page.gameObject().SetActive(t == 0);
    }
}

void BuildPopup(Transform& c, UIShop& shop) {
    shop.diamonds4CoinsPopup = &ShopWidgets::Diamonds4CoinsPopup(
        c, shop, [&shop] { shop.ButtonDiamond4CoinsPopupYes(); },
        [&shop] { shop.ButtonDiamond4CoinsPopupCross(); });
}

UIShop& CreateShop() {
    auto& shop = GameObject::Create("UIShop").AddComponent<UIShop>();
    shop.tickSprite = engine::Sprite::Load("shop/tick");
    shop.equipSprite = engine::Sprite::Load("shop/equip");
    return shop;
}

} // namespace

// The shop: the wallet, seven tabs of cards and the diamonds-for-coins popup.
void BuildShopScene() {
    GameObject& canvas = W::SceneBase({0.14f, 0.25f, 0.44f, 1.0f});
    Transform& c = canvas.transform();
    UIShop& shop = CreateShop();
    shop.figure = &EquipmentFigure::Build();
    // leave is not set in this scene, so the home button leads to the main menu.
    ShopWidgets::TopBar(c, "MENU_SHOP", shop, [&shop] { shop.ButtonHome(); });
    BuildTabs(c, shop, true);
    BuildPopup(c, shop);
}

// The same shop over a paused battle: no figure (the battle's own archer stands behind), no
// way to the training range (it would end the battle), and its close and back keys
// close it.
void BuildShopPanel(Transform& panel, std::function<void()> close) {
    engine::Image& back = UI::CreateImage(panel, "Background", {0.14f, 0.25f, 0.44f, 0.94f});
    UI::Rect(back.gameObject()).Stretch();
    UIShop& shop = CreateShop();
    shop.transform().SetParent(&panel, false);
    // Once set, leave replaces the way to the main menu, so ButtonHome, which the close button
    // below calls, runs close instead.
    shop.leave = std::move(close);
    ShopWidgets::Heading(panel, "MENU_SHOP");
    // Has the position, size and anchor of TopBar's home button, but its own icon; that is why
    // only Heading is used here.
    engine::Button& button = W::IconButton(panel, "ButtonShopClose", "overlay/icon_close",
                                           {90.0f, -85.0f}, 116.0f, {0.0f, 1.0f});
    UI::OnClick(button, shop, [&shop] { shop.ButtonHome(); });
    BuildTabs(panel, shop, false);
    BuildPopup(panel, shop);
}
