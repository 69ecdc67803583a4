/*
 * Builds the lobby's friends list with its login buttons, plus two popups for sending an
 * invitation and for learning that one was declined. Build creates the widgets, ties each button
 * to a LobyFriends method and finally stores the references in that object, which drives them from
 * then on. RegisterTemplates has to run before Build, because Build loads the row template by the
 * name registered there.
 */
#include "online/scenes/FriendsPanel.hpp"

#include "online/LobyFriends.hpp"
#include "online/scenes/OnlineWidgets.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"

using engine::GameObject;
using UI = engine::DefaultControls;
using W = OnlineWidgets;

namespace {

// 20 units narrower than the scroll view in Build, which is 580 wide.
constexpr engine::Vector2 kRowSize{560.0f, 88.0f};

// One friend: the name, the online state and the invite button.
void Row(GameObject& root) {
    root.name = "FaceFriendRow";
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kRowSize;
    auto& back = root.AddComponent<engine::Image>();
    back.SetSprite("menu/wallet_pill");
    // The background takes no pointer input, which leaves the row's button as the part meant to be
    // pressed.
    back.raycastTarget = false;
    engine::Text& name = UI::CreateText(root.transform(), "NameText", "", 36, UI::kInk);
    // Offsets count from the row's centre, whose edges lie at -280 and 280. The name covers -260
    // to 40 and the status 35 to 185, which leaves the right end for the button.
    UI::Rect(name.gameObject()).Place(UI::kCentre, {-110.0f, 0.0f}, {300.0f, 70.0f});
    name.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& status = UI::CreateText(root.transform(), "StatusText", "", 28, UI::kInk);
    UI::Rect(status.gameObject()).Place(UI::kCentre, {110.0f, 0.0f}, {150.0f, 60.0f});
    UI::CreateSpriteButton(root.transform(), "Button", "menu/icon_online", {235.0f, 0.0f},
                           {72.0f, 72.0f});
}

// Returns the full-screen shade, already hidden, and hands the message label back through text.
// Showing or hiding the shade does the same for the panel and the buttons added to it later.
GameObject& Popup(engine::Transform& canvas, std::string name, engine::Text*& text) {
    GameObject& shade =
        UI::CreateImage(canvas, std::move(name), {0.0f, 0.0f, 0.0f, 0.55f}, "").gameObject();
    UI::Rect(shade).Stretch();
    // The stretched shade catches presses, so the lobby's buttons beneath can't be used while the
    // popup is open.
    shade.GetComponent<engine::Image>()->raycastTarget = true;
    engine::Image& panel =
        UI::CreatePicture(shade.transform(), "Panel", "menu/panel", {}, {900.0f, 480.0f});
    // Lets the picture fill the whole 900 by 480 area instead of keeping its own proportions.
    panel.preserveAspect = false;
    panel.raycastTarget = true;
    text = &W::Label(panel.transform(), "Text", "", 46, {0.0f, 70.0f}, {780.0f, 200.0f});
    shade.SetActive(false);
    return shade;
}

} // namespace

void FriendsPanel::RegisterTemplates() {
    // Stores the builder function under the template name; Row describes one entry, and the list's
    // entries come from this template.
    engine::Resources::Register(std::string(kRowTemplate), Row);
}

void FriendsPanel::Build(engine::Transform& canvas, LobyFriends& friends) {
    // Right of the lobby's quick-game board, below the title.
    engine::Image& panel = UI::CreatePicture(canvas, "FriendsPanel", "menu/panel", {-90.0f, -60.0f},
                                             {640.0f, 680.0f}, {1.0f, 0.5f});
    panel.preserveAspect = false;
    engine::Transform& p = panel.transform();
    W::Label(p, "Title", "FRIENDS_TITLE", 50, {0.0f, 282.0f}, {500.0f, 64.0f});
    // The buttons span 150 to 240 in height (195 plus or minus 45), and the scroll view below ends
    // at 120, so the two don't touch.
    engine::Button& login = W::Button(p, "ButtonFacebookLogin", "menu/button_blue", "FRIENDS_LOGIN",
                                      {-140.0f, 195.0f}, {260.0f, 90.0f});
    UI::OnClick(login, friends, [&friends] { friends.ButtonFacebookLogin(); });
    engine::Button& logout = W::Button(p, "ButtonFacebookLogout", "menu/button_red",
                                       "FRIENDS_LOGOUT", {140.0f, 195.0f}, {260.0f, 90.0f});
    UI::OnClick(logout, friends, [&friends] { friends.ButtonFacebookLogout(); });
    // Logout starts disabled while login is enabled, which is the state before anybody has logged
    // in.
    logout.interactable = false;

    engine::ScrollRect& scroll = UI::CreateScrollView(p, "FriendsScroll");
    UI::Rect(scroll.gameObject()).Place(UI::kCentre, {0.0f, -90.0f}, {580.0f, 420.0f});
    scroll.horizontal = false;
    // The hint shares its centre with the scroll view and so lies over the list. LobyFriends gets
    // its whole object and can hide it once there are rows to show.
    engine::Text& hint =
        W::Label(p, "HowToSeeFriends", "FRIENDS_HINT", 34, {0.0f, -90.0f}, {540.0f, 300.0f});
    hint.wrap = true;

    engine::Text* inviteText = nullptr;
    // The popups are added to the canvas after the panel, so they are drawn over it.
    GameObject& invite = Popup(canvas, "InvitePopup", inviteText);
    // Dereferenced unchecked because Popup always creates a child called "Panel"; renaming it
    // there would break this lookup and the one for the declined popup.
    engine::Transform& ip = *invite.transform().Find("Panel");
    engine::Button& yes = W::Button(ip, "ButtonYes", "menu/button_green", "YES", {-180.0f, -150.0f},
                                    {300.0f, 110.0f});
    UI::OnClick(yes, friends, [&friends] { friends.ButtonInvitePopupYes(); });
    engine::Button& no =
        W::Button(ip, "ButtonNo", "menu/button_red", "NO", {180.0f, -150.0f}, {300.0f, 110.0f});
    UI::OnClick(no, friends, [&friends] { friends.ButtonInvitePopupNo(); });

    engine::Text* declinedText = nullptr;
    GameObject& declined = Popup(canvas, "InviteDeclinedPopup", declinedText);
    engine::Button& ok =
        W::Button(*declined.transform().Find("Panel"), "ButtonOk", "menu/button_green", "BATTLE_OK",
                  {0.0f, -150.0f}, {300.0f, 110.0f});
    UI::OnClick(ok, friends, [&friends] { friends.ButtonDeclinedPopupOk(); });

    // The button handlers above hold a reference to friends, so that object has to exist before
    // Build is called and stay alive as long as the buttons can be pressed.
    friends.faceLoginButton = login;
    friends.faceLogoutButton = logout;
    friends.FaceFriendPrefab = engine::Resources::Load(kRowTemplate);
    friends.ScrollContentTransform = scroll.content;
    friends.howtoSeeFriendsText = hint.gameObject();
    friends.invitePopup = invite;
    friends.inviteText = inviteText;
    friends.inviteDeclinedPopup = declined;
    friends.inviteDeclinedText = declinedText;
}
