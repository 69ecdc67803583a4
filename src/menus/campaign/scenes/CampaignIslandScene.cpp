/*
 * Builds the island screen in code: background, title, three map buttons, home button, reward
 * window and loading cover. The UICampaignIsland component is created before the controls because
 * their click callbacks refer to it, and its fields are filled in as the objects are made. Maps B
 * and C start locked, and the window and cover start hidden; the component's Start and its loading
 * routine change that later. The locks are added by button name, so they have to come after the
 * button loop.
 */
#include "menus/campaign/scenes/CampaignIslandScene.hpp"

#include "menus/campaign/UICampaignIsland.hpp"
#include "menus/scenes/MenuWidgets.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <array>

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using W = MenuWidgets;
using UI = engine::DefaultControls;

namespace {

constexpr engine::Color kSea{0.18f, 0.5f, 0.74f, 1.0f};

// One row of the button table. The handler is a member function pointer, so a single loop can wire
// up each button.
struct IslandButton {
    const char* name;
    const char* sprite;
    const char* title;
    Vector2 position;
    void (UICampaignIsland::*handler)();
};

// The names also serve as lookup keys: "ButtonB" and "ButtonC" are searched for below, so renaming
// one here means changing it there too.
constexpr std::array<IslandButton, 3> kIslands{{
    {"ButtonA", "campaign/island_a", "MAP_A", {-600.0f, -30.0f}, &UICampaignIsland::ButtonA},
    {"ButtonB", "campaign/island_b", "MAP_B", {0.0f, 40.0f}, &UICampaignIsland::ButtonB},
    {"ButtonC", "campaign/island_c", "MAP_C", {600.0f, -30.0f}, &UICampaignIsland::ButtonC},
}};

void BuildChukonuScreen(Transform& canvas, UICampaignIsland& island) {
    GameObject& modal = W::Modal(canvas, "ChukonuRewardedScreen");
    engine::Image& panel =
        UI::CreatePicture(modal.transform(), "Panel", "menu/popup_reward", {}, {980.0f, 660.0f});
    panel.preserveAspect = false;
    // The panel takes presses itself, so they do not fall through to what lies behind it.
    panel.raycastTarget = true;
    Transform& p = panel.transform();
    W::Label(p, "Title", "CHUKONU_GIFT_TITLE", 60, {0.0f, 220.0f}, {820.0f, 90.0f});
    UI::CreatePicture(p, "Bow", "battle/bow_Chukonu_1", {0.0f, 60.0f}, {300.0f, 200.0f});
    engine::Text& text =
        W::Label(p, "Text", "CHUKONU_GIFT_TEXT", 38, {0.0f, -100.0f}, {820.0f, 120.0f});
    text.wrap = true;
    engine::Button& ok = W::Button(p, "ButtonOk", "menu/button_green", "BATTLE_OK", 50,
                                   {0.0f, -230.0f}, {320.0f, 110.0f});
    UI::OnClick(ok, island, [&island] { island.ButtonChukonuRewardScreenOk(); });
    // Hidden but stored in the component, which shows it when the bow is given and hides it again
    // on the OK button.
    modal.SetActive(false);
    island.ChukonuRewardedScreen = &modal;
}

void BuildLoadingScreen(Transform& canvas, UICampaignIsland& island) {
    engine::Image& cover =
        UI::CreateImage(canvas, "LoadingScreen", engine::Color::white(), "campaign/loading_cover");
    UI::Rect(cover.gameObject()).Stretch();
    engine::Text& text =
        W::Plain(cover.transform(), "LoadingText", "", 72, {0.0f, -380.0f}, {900.0f, 110.0f});
    // Left alignment keeps the word still while the dots after it come and go; centred text would
    // shift at each step.
    text.alignment = engine::TextAnchor::MiddleLeft;
    // The text is left empty here and the cover hidden, as LoadSceneAsyncRoutine fills in the word
    // and shows the cover when a map is opened.
    cover.gameObject().SetActive(false);
    island.loadingScreen = &cover.gameObject();
    island.loadingText = &text;
}

} // namespace

void BuildCampaignIslandScene() {
    GameObject& canvasObject = W::SceneBase(kSea);
    Transform& canvas = canvasObject.transform();
    engine::Image& sea = UI::CreatePicture(canvas, "Sea", "campaign/sea", {}, {});
    // With the aspect ratio released, the stretched picture fills the canvas on any screen shape.
    sea.preserveAspect = false;
    UI::Rect(sea.gameObject()).Stretch();

    auto& island = GameObject::Create("UICampaignIsland").AddComponent<UICampaignIsland>();

    UI::CreatePicture(canvas, "TitleRibbon", "overlay/ribbon", {0.0f, -90.0f}, {700.0f, 150.0f},
                      {0.5f, 1.0f});
    W::Label(canvas, "Title", "MENU_CAMPAIGN", 66, {0.0f, -80.0f}, {560.0f, 96.0f}, {0.5f, 1.0f});

    for (const IslandButton& entry : kIslands) {
        engine::Button& button = UI::CreateSpriteButton(canvas, entry.name, entry.sprite,
                                                        entry.position, {540.0f, 460.0f});
        // The handler is copied into the callback, while the component is held by reference and
        // has to outlive the button's use.
        UI::OnClick(button, island, [&island, handler = entry.handler] { (island.*handler)(); });
        engine::Image& plate = UI::CreatePicture(button.transform(), "Plate", "overlay/ribbon",
                                                 {0.0f, -200.0f}, {360.0f, 96.0f});
        W::Label(plate.transform(), "Text", entry.title, 46, {0.0f, 6.0f}, {260.0f, 70.0f});
    }
    // Adds the lock picture as a child of the named button and makes the button unresponsive. Both
    // have to be undone to open a map, which the component does by enabling the button and hiding
    // the returned object.
    auto lockOver = [&](const char* buttonName) -> GameObject& {
        Transform* button = canvas.Find(buttonName);
        GameObject& lock = UI::CreatePicture(*button, "LockImage", "campaign/lock", {0.0f, 20.0f},
                                             {170.0f, 200.0f})
                               .gameObject();
        button->gameObject().GetComponent<engine::Button>()->interactable = false;
        return lock;
    };
    // The component keeps the button and its lock as a pair; A gets neither, because it is open
    // from the start.
    island.BButton = canvas.Find("ButtonB")->gameObject().GetComponent<engine::Button>();
    island.BLockImageGO = &lockOver("ButtonB");
    island.CButton = canvas.Find("ButtonC")->gameObject().GetComponent<engine::Button>();
    island.CLockImageGO = &lockOver("ButtonC");

    engine::Button& home =
        W::IconButton(canvas, "ButtonHome", "menu/icon_home", {90.0f, -85.0f}, 116.0f, W::kTopLeft);
    UI::OnClick(home, island, [&island] { island.ButtonHome(); });

    // These two come last and fill in the remaining fields of the component: the reward window,
    // the loading cover and its text.
    BuildChukonuScreen(canvas, island);
    BuildLoadingScreen(canvas, island);
}
