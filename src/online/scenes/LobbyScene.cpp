/*
 * Builds the lobby: a host object with the network view and the lobby logic, a board for the quick
 * game, and the friends panel. The logic component is created first because the button handlers
 * capture it by reference, and the finished widgets are handed to it afterwards. LobyFriends sits
 * on the same host and shares the lobby's friend status label.
 */
#include "online/LoadingSpinner.hpp"
#include "online/LobyFriends.hpp"
#include "online/LobyPhoton.hpp"
#include "online/OnlineScenes.hpp"
#include "online/scenes/FriendsPanel.hpp"
#include "online/scenes/OnlineWidgets.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using UI = engine::DefaultControls;
using W = OnlineWidgets;

void BuildLobbyScene() {
    GameObject& canvas = W::SceneBase("menu_background");
    engine::Transform& c = canvas.transform();

    GameObject& host = GameObject::Create("LobyPhoton");
    auto& view = host.AddComponent<engine::NetworkView>();
    // The view gets a fixed id rather than one assigned at run time, so that both clients' lobbies
    // can refer to the same object.
    view.sceneViewId = LobyPhoton::kLobbyViewId;
    auto& lobby = host.AddComponent<LobyPhoton>();
    lobby.lobbyView = view;

    UI::CreatePicture(c, "Banner", "menu_banner", {0.0f, 398.0f}, {900.0f, 196.0f});
    W::Label(c, "Title", "MENU_MULTI", 96, {0.0f, 410.0f}, {660.0f, 118.0f}).outlineWidth = 5.0f;

    // The quick game on the left, the friends panel on the right (FriendsPanel).
    engine::Image& board =
        UI::CreatePicture(c, "Board", "menu/panel", {-330.0f, -60.0f}, {1000.0f, 620.0f});
    board.preserveAspect = false;
    engine::Transform& b = board.transform();

    // Groups the name field, icon and button under one object that the lobby can switch off as a
    // whole. The spinner and status labels hang on the board itself and stay usable when the group
    // is hidden.
    GameObject& enter = GameObject::Create("EnterName", &b);
    // Stretched over the board, so the children's offsets match those of widgets placed directly
    // on the board.
    enter.AddComponent<engine::RectTransform>().Stretch();
    engine::InputField& field = UI::CreateInputField(enter.transform(), "UserNameField", "");
    UI::Rect(field.gameObject()).Place(UI::kCentre, {0.0f, 50.0f}, {640.0f, 100.0f});
    field.characterLimit = static_cast<int>(LobyPhoton::kMaxNameBytes);
    UI::CreatePicture(enter.transform(), "Icon", "menu/icon_online", {0.0f, 175.0f},
                      {110.0f, 110.0f});
    engine::Button& quick =
        W::Button(enter.transform(), "ButtonCreateOrJoinRoom", "menu/button_green", "QUICK_GAME",
                  {0.0f, -95.0f}, {560.0f, 140.0f});
    UI::OnClick(quick, lobby, [&lobby] { lobby.ButtonCreateOrJoinRoom(); });

    engine::Image& spinner =
        UI::CreatePicture(b, "LoadingAnim", "menu/icon_online", {0.0f, 80.0f}, {200.0f, 200.0f});
    spinner.gameObject().AddComponent<LoadingSpinner>();
    // Built hidden; the lobby gets the object through loadingAnim and can switch it on.
    spinner.gameObject().SetActive(false);

    engine::Text& quickStatus =
        W::Label(b, "QuickStatusText", "", 52, {0.0f, -210.0f}, {900.0f, 64.0f});
    engine::Text& friendStatus =
        W::Label(b, "FriendStatusText", "", 40, {0.0f, -280.0f}, {900.0f, 50.0f});

    // Anchored to the upper left corner: 90 units in from the left and 85 down, whatever the
    // canvas width.
    engine::Button& home =
        UI::CreateIconButton(c, "ButtonHome", "menu/button_round", "menu/icon_home",
                             {90.0f, -85.0f}, 116.0f, 0.62f, {0.0f, 1.0f});
    UI::OnClick(home, lobby, [&lobby] { lobby.ButtonHome(); });

    lobby.userNameIField = field;
    lobby.enterName = enter;
    lobby.loadingAnim = spinner.gameObject();
    lobby.quickStatusText = quickStatus;
    lobby.friendStatusText = friendStatus;

    // Added after the lobby because it needs a reference to it. Both components hold the same
    // status label, so whichever writes last decides what it shows.
    auto& friends = host.AddComponent<LobyFriends>();
    friends.lobby = lobby;
    friends.friendStatusText = friendStatus;
    // Comes last so that the popups, which cover the whole canvas, are drawn above the widgets
    // built earlier.
    FriendsPanel::Build(c, friends);
}
