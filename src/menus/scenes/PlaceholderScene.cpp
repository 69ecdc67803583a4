/*
 * Assembles one screen from MenuWidgets parts in two variants chosen by tutorialRoad. The canvas
 * comes first, then the PlaceholderScreen component that receives the clicks, then the banner,
 * title and board. The chosen content is parented to the board, so it moves with it, while the
 * home button sits on the canvas in both variants.
 */
#include "menus/scenes/PlaceholderScene.hpp"

#include "menus/PlaceholderScreen.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <string>

using W = MenuWidgets;
using UI = engine::DefaultControls;

void BuildPlaceholderScene(std::string_view titleKey, bool tutorialRoad) {
    engine::GameObject& canvas = W::SceneBase({0.14f, 0.25f, 0.44f, 1.0f});
    engine::Transform& c = canvas.transform();
    auto& screen =
        engine::GameObject::Create("PlaceholderScreen").AddComponent<PlaceholderScreen>();

    UI::CreatePicture(c, "Banner", "menu_banner", {0.0f, 398.0f}, {900.0f, 196.0f});
    engine::Text& title =
        W::Label(c, "Title", std::string(titleKey), 96, {0.0f, 410.0f}, {660.0f, 118.0f});
    title.outlineWidth = 5.0f;

    engine::Image& board =
        UI::CreatePicture(c, "Board", "menu/panel", {0.0f, -40.0f}, {1000.0f, 520.0f});
    // Lets the panel fill the full 1000 by 520 whatever the proportions of its sprite.
    board.preserveAspect = false;
    engine::Transform& b = board.transform();
    if (tutorialRoad) {
        engine::Text& hint =
            W::Label(b, "Hint", "TUTORIAL_HINT", 46, {0.0f, 80.0f}, {860.0f, 220.0f});
        hint.wrap = true;
        engine::Button& start =
            W::Button(b, "ButtonStartRealBattle", "menu/button_green", "TUTORIAL_START", 50,
                      {0.0f, -150.0f}, {560.0f, 140.0f}, "menu/icon_play");
        // The lambda refers to the component itself, not to a local copy, so it outlives this
        // function but needs the component alive.
        UI::OnClick(start, screen, [&screen] { screen.ButtonStartRealBattle(); });
    } else {
        UI::CreatePicture(b, "Icon", "menu/icon_hammer", {0.0f, 70.0f}, {190.0f, 190.0f});
        W::Label(b, "ComingSoon", "COMING_SOON", 64, {0.0f, -130.0f}, {800.0f, 100.0f});
    }

    engine::Button& home =
        W::IconButton(c, "ButtonHome", "menu/icon_home", {90.0f, -85.0f}, 116.0f, {0.0f, 1.0f});
    UI::OnClick(home, screen, [&screen] { screen.ButtonHome(); });
}
