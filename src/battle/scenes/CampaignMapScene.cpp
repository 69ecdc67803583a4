/*
 * Builds a whole campaign map scene in code: a camera, a canvas with a backdrop, and a board with
 * texts and buttons. The island number picks the title, the backdrop and the sea colour from three
 * parallel tables. One CampaignMapScreen component is the centre of it: it receives pointers to
 * the pieces it has to change, and the button presses are passed on to its methods.
 */
#include "battle/scenes/CampaignMapScene.hpp"

#include "battle/CampaignMapScreen.hpp"
#include "core/MainCameraScript.hpp"
#include "core/ui/ScreenWidgets.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <array>
#include <string>

using engine::GameObject;
using W = OverlayWidgets;
using UI = engine::DefaultControls;

void BuildCampaignMapScene(int island) {
    static constexpr std::array<const char*, 3> kTitles{"MAP_A", "MAP_B", "MAP_C"};
    static constexpr std::array<const char*, 3> kBackdrops{"overlay/map_a", "overlay/map_b",
                                                           "overlay/map_c"};
    static constexpr std::array<engine::Color, 3> kSea{engine::Color{0.2f, 0.52f, 0.72f, 1.0f},
                                                       engine::Color{0.16f, 0.45f, 0.66f, 1.0f},
                                                       engine::Color{0.22f, 0.36f, 0.55f, 1.0f}};
    // The same index reads the three tables, so island must be 0, 1 or 2, and a further island
    // needs an entry in each of them.
    const auto i = static_cast<size_t>(island);

    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = kSea[i];
    camera.AddComponent<MainCameraScript>();

    GameObject& canvas = UI::CreateCanvas();
    canvas.tag = "Canvas";
    engine::Transform& c = canvas.transform();
    engine::Image& backdrop = UI::CreatePicture(c, "Backdrop", kBackdrops[i], {}, {});
    // Gives up the picture's proportions so that it fills the canvas at any screen shape.
    backdrop.preserveAspect = false;
    UI::Rect(backdrop.gameObject()).Stretch();

    // The fields are filled in after AddComponent has returned, so the component's constructor
    // sees none of the values set below.
    auto& screen = GameObject::Create("CampaignMapScreen").AddComponent<CampaignMapScreen>();
    screen.island = island;

    engine::Image& board = W::Board(c, "Board", kTitles[i], {0.0f, -60.0f}, {900.0f, 640.0f});
    engine::Transform& b = board.transform();
    screen.levelText = &W::Plain(b, "LevelText", "", 72, {0.0f, 140.0f}, {520.0f, 100.0f});
    screen.targetText = &W::Plain(b, "TargetText", "", 46, {0.0f, 40.0f}, {700.0f, 70.0f});
    screen.stateText = &W::Plain(b, "StateText", "", 40, {0.0f, -40.0f}, {760.0f, 64.0f});

    // The arrows flank the level text at the same height. A 120-unit button centred at 340 covers
    // 280 to 400, which lies inside the board's half width of 450.
    engine::Button& previous =
        W::IconButton(b, "ButtonPrevious", "overlay/icon_left", {-340.0f, 140.0f}, 120.0f);
    // The handler holds a plain reference to the screen component, so the component must still
    // exist whenever the button can be pressed.
    UI::OnClick(previous, screen, [&screen] { screen.ButtonPrevious(); });
    engine::Button& next =
        W::IconButton(b, "ButtonNext", "overlay/icon_right", {340.0f, 140.0f}, 120.0f);
    UI::OnClick(next, screen, [&screen] { screen.ButtonNext(); });
    engine::Button& play = W::Button(b, "ButtonPlay", "green", "MENU_PLAY", 0, {0.0f, -180.0f},
                                     {440.0f, 130.0f}, "overlay/icon_play");
    UI::OnClick(play, screen, [&screen] { screen.ButtonPlay(); });
    screen.playButton = &play;

    // Parented to the canvas, not the board. Anchor {0, 1} is the top-left corner, so the offset
    // leads right and down from it at any canvas size.
    engine::Button& back = W::IconButton(c, "ButtonBack", "overlay/icon_back", {100.0f, -100.0f},
                                         130.0f, {0.0f, 1.0f});
    UI::OnClick(back, screen, [&screen] { screen.ButtonBack(); });
}
