#include "menus/MenuScenes.hpp"

#include "core/ItemTypes.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "menus/shop/ItemIcons.hpp"
#include "menus/shop/UIShop.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};

constexpr std::array<const char*, kShopTabCount> kTabKeys{
    "TAB_CHARACTERS", "TAB_BOWS",    "TAB_HELMETS", "TAB_ARMORS",
    "TAB_ARROWS",     "TAB_SHIELDS", "TAB_ITEMS"};
constexpr std::array<const char*, kShopTabCount> kPageNames{
    "Characters", "Bows", "Helmets", "Armors", "Arrows", "Shields", "Items"};

// The pages' grid: four cards a row, three rows, right of the figure.
constexpr int kColumns = 4;
constexpr Vector2 kCardSize{355.0f, 240.0f};
constexpr Vector2 kCardStep{372.0f, 252.0f};
constexpr Vector2 kFirstCard{-558.0f, 252.0f};
constexpr float kTabWidth = 198.0f;
constexpr float kTabStep = 210.0f;
constexpr Vector2 kPageCentre{210.0f, -140.0f};

engine::Text& Counter(Transform& parent, std::string name, std::string_view icon, float x) {
    engine::Image& pill = UI::CreatePicture(parent, std::move(name), "menu/wallet_pill",
                                            {x, -70.0f}, {300.0f, 84.0f}, kTopRight);
    pill.preserveAspect = false;
    UI::CreatePicture(pill.transform(), "Icon", icon, {42.0f, 2.0f}, {78.0f, 78.0f}, {0.0f, 0.5f});
    engine::Text& amount = W::Plain(pill.transform(), "Text", "0", 46, {}, {});
    UI::Rect(amount.gameObject()).Stretch(92.0f, 8.0f, 22.0f, 8.0f);
    amount.alignment = engine::TextAnchor::MiddleRight;
    return amount;
}

// One card: the picture, the buy button with its price, the try button and the equip mark.
void BuildCard(Transform& page, UIShop& shop, ShopTab tab, int member, int slot) {
    const Vector2 position{kFirstCard.x + kCardStep.x * static_cast<float>(slot % kColumns),
                           kFirstCard.y - kCardStep.y * static_cast<float>(slot / kColumns)};
    const std::string name = "Item" + std::to_string(member);
    engine::Image& card = UI::CreatePicture(page, name, "shop/card", position, kCardSize);
    card.preserveAspect = false;
    Transform& c = card.transform();
    UI::CreatePicture(c, "Icon", ItemIcons::Of(tab, member), {0.0f, 42.0f}, {150.0f, 140.0f});

    const ShopPrice price = *ShopPrices::Of(tab, member);
    const bool coins = price.currency == Currency::Coins;
    engine::Button& buy = UI::CreateSpriteButton(c, "ButtonBuy", "menu/button_green",
                                                 {-42.0f, -70.0f}, {250.0f, 86.0f});
    UI::CreatePicture(buy.transform(), "Icon", coins ? "menu/icon_coin" : "menu/icon_diamond",
                      {40.0f, 3.0f}, {58.0f, 58.0f}, {0.0f, 0.5f});
    engine::Text& amount =
        W::Plain(buy.transform(), "Text", std::to_string(price.amount), 38, {}, {});
    UI::Rect(amount.gameObject()).Stretch(74.0f, 12.0f, 14.0f, 10.0f);
    UI::OnClick(buy, shop, [&shop, tab, member] { shop.ButtonBuy(tab, member); });

    engine::Button& tryOn =
        W::IconButton(c, "ButtonTry", "menu/icon_training", {128.0f, -70.0f}, 86.0f);
    UI::OnClick(tryOn, shop, [&shop, tab, member] { shop.ButtonTry(tab, member); });

    engine::Button& mark =
        UI::CreateSpriteButton(c, "Mark", "shop/equip", {0.0f, -66.0f}, UIShop::kEquipLookSize);
    W::Label(mark.transform(), "EquipText", "EQUIP", 44, {0.0f, 4.0f}, {280.0f, 80.0f});
    UI::OnClick(mark, shop, [&shop, tab, member] { shop.ButtonEquip(tab, member); });
    mark.gameObject().SetActive(false);

    UIShop::TabEntries& e = shop.entries[static_cast<size_t>(tab)];
    e.buyButtons.emplace_back(&buy.gameObject());
    e.tryButtons.emplace_back(&tryOn.gameObject());
    e.ticks.emplace_back(mark.gameObject().GetComponent<engine::Image>());

    if (tab == ShopTab::Bows && member == static_cast<int>(BowType::Chukonu)) {
        engine::Text& rental = W::Plain(c, "ChukonuText", "", 30, {0.0f, 42.0f}, {300.0f, 90.0f});
        shop.chukonuText = &rental;
    }
}

void BuildTabs(Transform& canvas, UIShop& shop) {
    shop.buttonSpritesPassive.clear();
    shop.buttonSpritesActive.clear();
    for (int t = 0; t < kShopTabCount; ++t) {
        const auto tab = static_cast<ShopTab>(t);
        const auto i = static_cast<size_t>(t);
        engine::Button& button = UI::CreateSpriteButton(
            canvas, std::string("Tab") + kPageNames[i], t == 0 ? "shop/tab_active" : "shop/tab",
            {kPageCentre.x + kTabStep * static_cast<float>(t - kShopTabCount / 2), 320.0f},
            {kTabWidth, 130.0f});
        UI::CreatePicture(button.transform(), "Icon", ItemIcons::OfTab(tab), {0.0f, 18.0f},
                          {84.0f, 76.0f});
        W::Label(button.transform(), "Text", kTabKeys[i], 30, {0.0f, -42.0f}, {186.0f, 40.0f});
        UI::OnClick(button, shop, [&shop, t] { shop.ButtonContainers(t); });
        shop.buttonSRs.emplace_back(button.gameObject().GetComponent<engine::Image>());
        shop.buttonSpritesPassive.push_back(engine::Sprite::Load("shop/tab"));
        shop.buttonSpritesActive.push_back(engine::Sprite::Load("shop/tab_active"));

        engine::Image& page =
            UI::CreatePicture(canvas, kPageNames[i], "menu/panel", kPageCentre, {1520.0f, 780.0f});
        page.preserveAspect = false;
        for (int member = 1; member <= ShopPrices::Count(tab); ++member)
            BuildCard(page.transform(), shop, tab, member, member - 1);
        shop.containers.emplace_back(&page.gameObject());
        page.gameObject().SetActive(t == 0);
    }
}

void BuildDiamondsPopup(Transform& canvas, UIShop& shop) {
    GameObject& shade = W::Modal(canvas, "Diamonds4CoinsPopup");
    engine::Image& panel =
        UI::CreatePicture(shade.transform(), "Panel", "menu/panel", {}, {860.0f, 520.0f});
    panel.preserveAspect = false;
    panel.raycastTarget = true;
    W::Label(panel.transform(), "Title", "NOT_ENOUGH_COINS", 60, {0.0f, 170.0f}, {700.0f, 90.0f});
    W::Label(panel.transform(), "Ask", "BUY_WITH_DIAMONDS", 44, {0.0f, 50.0f}, {720.0f, 110.0f})
        .wrap = true;
    engine::Button& yes = UI::CreateSpriteButton(shade.transform(), "Button", "menu/button_green",
                                                 {0.0f, -120.0f}, {360.0f, 120.0f});
    UI::CreatePicture(yes.transform(), "Icon", "menu/icon_diamond", {60.0f, 4.0f}, {80.0f, 80.0f},
                      {0.0f, 0.5f});
    engine::Text& count = W::Plain(yes.transform(), "Text", "0", 56, {}, {});
    UI::Rect(count.gameObject()).Stretch(110.0f, 14.0f, 30.0f, 10.0f);
    UI::OnClick(yes, shop, [&shop] { shop.ButtonDiamond4CoinsPopupYes(); });
    engine::Button& cross = W::IconButton(shade.transform(), "ButtonCross", "overlay/icon_close",
                                          {400.0f, 230.0f}, 100.0f);
    UI::OnClick(cross, shop, [&shop] { shop.ButtonDiamond4CoinsPopupCross(); });
    shop.diamonds4CoinsPopup = &shade;
    shade.SetActive(false);
}

} // namespace

// The shop: the wallet, seven tabs of cards and the diamonds-for-coins popup.
void BuildShopScene() {
    GameObject& canvas = W::SceneBase({0.14f, 0.25f, 0.44f, 1.0f});
    Transform& c = canvas.transform();
    auto& shop = GameObject::Create("UIShop").AddComponent<UIShop>();
    shop.tickSprite = engine::Sprite::Load("shop/tick");
    shop.equipSprite = engine::Sprite::Load("shop/equip");

    engine::Text& title =
        W::Label(c, "Title", "MENU_SHOP", 84, {0.0f, -70.0f}, {560.0f, 110.0f}, {0.5f, 1.0f});
    title.outlineWidth = 5.0f;
    shop.coinsText = &Counter(c, "Coins", "menu/icon_coin", -510.0f);
    shop.diamondsText = &Counter(c, "Diamonds", "menu/icon_diamond", -190.0f);
    engine::Button& home =
        W::IconButton(c, "ButtonHome", "menu/icon_home", {90.0f, -85.0f}, 116.0f, kTopLeft);
    UI::OnClick(home, shop, [&shop] { shop.ButtonHome(); });

    BuildTabs(c, shop);
    BuildDiamondsPopup(c, shop);
}
