/*
 * Builds the pieces of the shop's look under a parent the caller gives, with the caller's
 * callbacks moved into the buttons. TopBar adds a home button to Heading, and Heading places the
 * title and two Counters. The popup works in two steps: Diamonds4CoinsPopup builds it hidden, and
 * OpenDiamonds4CoinsPopup later shows it and finds its price text by the names of its children.
 */
#include "menus/shop/ShopWidgets.hpp"

#include "menus/scenes/MenuWidgets.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {
// Anchors are fractions of the parent, with y = 1 at the top. Offsets from them go left with a
// negative x and down with a negative y.
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTabSize{198.0f, 130.0f};
} // namespace

void ShopWidgets::Counter(engine::Transform& parent, std::string name, std::string_view icon,
                          float x, WalletCounter::Balance balance) {
    engine::Image& pill = UI::CreatePicture(parent, std::move(name), "menu/wallet_pill",
                                            {x, -70.0f}, {300.0f, 84.0f}, kTopRight);
    pill.preserveAspect = false;
    engine::Text& text = W::IconAndText(pill.transform(), icon, 16.0f, 72.0f, "", 46, 22.0f);
    // Right-aligned, so a longer balance grows towards the icon while its last digit stays in
    // place.
    text.alignment = engine::TextAnchor::MiddleRight;
    text.gameObject().AddComponent<WalletCounter>().balance = balance;
}

engine::GameObject& ShopWidgets::Diamonds4CoinsPopup(engine::Transform& parent,
                                                     const engine::Object& owner,
                                                     std::function<void()> yes,
                                                     std::function<void()> cross) {
    engine::GameObject& shade = W::Modal(parent, "Diamonds4CoinsPopup");
    engine::Image& panel =
        UI::CreatePicture(shade.transform(), "Panel", "menu/panel", {}, {860.0f, 520.0f});
    panel.preserveAspect = false;
    panel.raycastTarget = true;
    W::Label(panel.transform(), "Title", "NOT_ENOUGH_COINS", 60, {0.0f, 170.0f}, {700.0f, 90.0f});
    W::Label(panel.transform(), "Ask", "BUY_WITH_DIAMONDS", 44, {0.0f, 50.0f}, {720.0f, 110.0f})
        .wrap = true;
    // OpenDiamonds4CoinsPopup looks up "Button/Text" starting from the shade, so this button must
    // stay a direct child of the shade and keep its name; otherwise the price would remain at the
    // "0" set here.
    engine::Button& pay = UI::CreateSpriteButton(shade.transform(), "Button", "menu/button_green",
                                                 {0.0f, -120.0f}, {360.0f, 120.0f});
    W::IconAndText(pay.transform(), "menu/icon_diamond", 30.0f, 80.0f, "0", 56, 30.0f);
    UI::OnClick(pay, owner, std::move(yes));
    engine::Button& close = W::IconButton(shade.transform(), "ButtonCross", "overlay/icon_close",
                                          {400.0f, 230.0f}, 100.0f);
    UI::OnClick(close, owner, std::move(cross));
    shade.SetActive(false);
    return shade;
}

// active only chooses the sprite the button starts with. The button does not follow later changes,
// so the caller must swap the image when another tab opens.
engine::Button& ShopWidgets::Tab(engine::Transform& parent, std::string name, std::string_view icon,
                                 std::string labelKey, Vector2 position, bool active) {
    engine::Button& button = UI::CreateSpriteButton(
        parent, std::move(name), active ? "shop/tab_active" : "shop/tab", position, kTabSize);
    UI::CreatePicture(button.transform(), "Icon", icon, {0.0f, 18.0f}, {84.0f, 76.0f});
    W::Label(button.transform(), "Text", std::move(labelKey), 30, {0.0f, -42.0f}, {186.0f, 40.0f});
    return button;
}

// Does nothing without a popup. The price is written on each opening because it depends on the
// sale at hand; if the text is not found, the popup still opens with the price it had.
void ShopWidgets::OpenDiamonds4CoinsPopup(engine::GameObject* popup, int diamonds) {
    if (!popup) return;
    popup->SetActive(true);
    if (engine::Transform* text = popup->transform().Find("Button/Text"))
        if (auto* label = text->gameObject().GetComponent<engine::Text>())
            label->SetText(std::to_string(diamonds));
}

void ShopWidgets::Heading(engine::Transform& canvas, std::string titleKey) {
    engine::Text& title =
        W::Label(canvas, "Title", std::move(titleKey), 84, {0.0f, -12.0f}, {560.0f, 104.0f}, kTop);
    title.outlineWidth = 5.0f;
    // The counters right of the title's room (it spans the middle 560 units).
    Counter(canvas, "Coins", "menu/icon_coin", -360.0f, WalletCounter::Balance::Coins);
    // The two counters stand 320 units apart and each pill is 300 wide, which leaves a gap of 20
    // between them.
    Counter(canvas, "Diamonds", "menu/icon_diamond", -40.0f, WalletCounter::Balance::Diamonds);
}

void ShopWidgets::TopBar(engine::Transform& canvas, std::string titleKey,
                         const engine::Object& owner, std::function<void()> home) {
    Heading(canvas, std::move(titleKey));
    engine::Button& button =
        W::IconButton(canvas, "ButtonHome", "menu/icon_home", {90.0f, -85.0f}, 116.0f, kTopLeft);
    UI::OnClick(button, owner, std::move(home));
}
