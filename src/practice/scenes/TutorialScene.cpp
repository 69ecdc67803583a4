/*
 * Builds the tutorial's scene: the player and bow, the opponent's spawn point on its tower, the
 * shield, and the canvas with the lesson's popups and the overlay. BuildTutorialScene creates a
 * TutorialManager and a UITutorial first, and the builders then store into them what they make.
 * The manager receives the pieces the lesson shows and hides, while the overlay receives the
 * labels and the pause screen and answers the button presses. Order on the canvas decides what
 * covers what: spacers, then the lesson, then the overlay.
 */
#include "archery/ShieldObjects.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "practice/PracticeScenes.hpp"
#include "practice/TutorialManager.hpp"
#include "practice/UITutorial.hpp"
#include "practice/scenes/PracticeWidgets.hpp"
#include "practice/scenes/ShieldWarning.hpp"
#include "practice/templates/PracticeLayout.hpp"
#include "practice/templates/PracticeTemplates.hpp"

#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using UI = engine::DefaultControls;
using W = PracticeWidgets;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Color kHighlight{1.0f, 0.95f, 0.6f, 0.28f};

// The opponent's wooden tower: two posts to the ground and a deck under its feet.
void Tower(Vector3 top) {
    // Works down from the opponent's position: with top.y = -0.9 the posts end at -2.12 and are
    // -2.12 + 4.05 = 1.93 high. Their centre is then -3.085, which puts the lower end exactly on
    // kGroundY.
    GameObject& tower = GameObject::Create("Tower");
    const float deck = top.y - 1.22f;
    const float height = deck - PracticeLayout::kGroundY;
    for (const float dx : {-0.5f, 0.5f}) {
        GameObject& post = GameObject::Create("post", &tower.transform());
        post.transform().SetPosition({top.x + dx, deck - height * 0.5f, 0.0f});
        auto& sr = post.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite("battle/pillar");
        sr.sortingOrder = PracticeLayout::kProps;
        // Tiled drawing repeats the picture over size, so a higher tower gets longer posts without
        // stretching the sprite.
        sr.drawMode = engine::SpriteDrawMode::Tiled;
        sr.size = {0.28f, height};
    }
}

// The popup is returned in its starting state, and the caller keeps it in the manager. The text
// box is the panel less 90 by 70, so a panel of 820 by 300 leaves 730 by 230 for wrapped text.
GameObject& Popup(engine::Transform& canvas, std::string name, std::string key, Vector2 position,
                  Vector2 size, bool shown) {
    engine::Image& panel =
        UI::CreateImage(canvas, std::move(name), engine::Color::white(), "overlay/panel");
    UI::Rect(panel.gameObject()).Place(kCentre, position, size);
    // Lets touches pass through to what lies beneath, so a popup doesn't block the gesture it
    // explains.
    panel.raycastTarget = false;
    engine::Text& text = W::Label(panel.transform(), "Text", std::move(key), 46, {0.0f, 0.0f},
                                  {size.x - 90.0f, size.y - 70.0f}, kCentre, W::Tone::Dark);
    text.wrap = true;
    panel.gameObject().SetActive(shown);
    return panel.gameObject();
}

GameObject& Half(engine::Transform& canvas, std::string name, Vector2 anchor) {
    engine::Image& half = UI::CreateImage(canvas, std::move(name), kHighlight);
    // Two of these, anchored at the left and right edges, cover 1920 by 1080 between them.
    UI::Rect(half.gameObject()).Place(anchor, {}, {960.0f, 1080.0f});
    half.raycastTarget = false;
    half.gameObject().SetActive(false);
    return half.gameObject();
}

void BuildLesson(engine::Transform& c, TutorialManager& lesson, UITutorial& overlay) {
    // Created before the halves and popups so that it dims what is behind them and not the popups
    // themselves. It takes no touches either, or it would swallow them across the whole screen.
    engine::Image& cover = UI::CreateImage(c, "OverlayUI", {0.03f, 0.04f, 0.08f, 0.45f});
    UI::Rect(cover.gameObject()).Stretch();
    cover.raycastTarget = false;
    lesson.overlayUI = cover.gameObject();
    lesson.leftHalf = Half(c, "LeftHalf", {0.0f, 0.5f});
    lesson.rightHalf = Half(c, "RightHalf", {1.0f, 0.5f});

    // The only popup shown from the start; the others wait hidden until they are switched on.
    lesson.popupLeft =
        Popup(c, "PopupLeft", "TUTORIAL_POPUP_LEFT", {-420.0f, 180.0f}, {820.0f, 300.0f}, true);
    lesson.popupShooting = Popup(c, "PopupShooting", "TUTORIAL_POPUP_SHOOTING", {-420.0f, 260.0f},
                                 {820.0f, 220.0f}, false);
    // The right half's popups keep clear of the opponent's column and the pause button.
    lesson.popupRight =
        Popup(c, "PopupRight", "TUTORIAL_POPUP_RIGHT", {280.0f, 180.0f}, {820.0f, 300.0f}, false);
    lesson.popupBlocking = Popup(c, "PopupBlocking", "TUTORIAL_POPUP_BLOCKING", {280.0f, 240.0f},
                                 {820.0f, 220.0f}, false);

    GameObject& ready =
        Popup(c, "PopupReady", "TUTORIAL_POPUP_READY", {0.0f, 60.0f}, {980.0f, 520.0f}, false);
    // Popup centres a text box of 890 by 450, which would run under the button. Lifting it by 90
    // and cutting its height to 240 makes room for the button at -140.
    if (engine::Transform* text = ready.transform().Find("Text"))
        UI::Rect(text->gameObject()).Place(kCentre, {0.0f, 90.0f}, {880.0f, 240.0f});
    engine::Button& start =
        UI::CreateSpriteButton(ready.transform(), "ButtonStartRealBattle", "menu/button_green",
                               {0.0f, -140.0f}, {560.0f, 140.0f});
    W::Label(start.transform(), "Text", "TUTORIAL_START", 50, {}, {480.0f, 110.0f});
    UI::OnClick(start, overlay, [&overlay] { overlay.ButtonStartRealBattle(); });
    lesson.popupReady = ready;

    engine::Image& hand =
        W::Picture(c, "Hand", "practice/hand", {-560.0f, -250.0f}, {150.0f, 188.0f});
    // Hidden like the later popups, and made after them so that it draws on top.
    hand.gameObject().SetActive(false);
    lesson.hand = hand.gameObject();
}

void BuildOverlay(engine::Transform& c, TutorialManager& lesson, UITutorial& overlay) {
    const Vector2 topLeft{0.0f, 1.0f};
    W::Picture(c, "CoinIcon", "battle/coin_big", {40.0f, -34.0f}, {68.0f, 68.0f}, topLeft);
    overlay.coinsText =
        &W::Plain(c, "CoinsText", "0", 50, {124.0f, -36.0f}, {226.0f, 64.0f}, topLeft);
    overlay.coinsText->alignment = engine::TextAnchor::MiddleLeft;
    W::Picture(c, "DiamondIcon", "battle/diamond_big", {43.0f, -114.0f}, {62.0f, 62.0f}, topLeft);
    overlay.diamondsText =
        &W::Plain(c, "DiamondsText", "0", 50, {124.0f, -112.0f}, {226.0f, 64.0f}, topLeft);
    overlay.diamondsText->alignment = engine::TextAnchor::MiddleLeft;

    // This icon goes to the lesson's manager, not to the overlay, together with both looks it can
    // switch between. The picture starts in the normal one.
    lesson.shieldImage = &W::Picture(c, "ShieldButton", "battle/shieldbtn_Standard_normal",
                                     {-30.0f, 30.0f}, {150.0f, 150.0f}, {1.0f, 0.0f});
    lesson.shieldImageNormalSprite = engine::Sprite::Load("battle/shieldbtn_Standard_normal");
    lesson.shieldImagePressedSprite = engine::Sprite::Load("battle/shieldbtn_Standard_pressed");

    engine::Button& pause = W::IconButton(c, "ButtonPause", "overlay/icon_pause", {-90.0f, -85.0f},
                                          116.0f, {1.0f, 1.0f});
    UI::OnClick(pause, overlay, [&overlay] { overlay.ButtonPause(); });

    // Made last on the canvas so that, once shown, it lies over the labels, the shield icon and
    // the pause button.
    GameObject& screen = W::Screen(c, "PauseScreen");
    engine::Image& board = W::Board(screen.transform(), "Board", "PAUSED", {}, {820.0f, 560.0f});
    engine::Transform& b = board.transform();
    engine::Button& resume = W::Button(b, "ButtonResume", "green", "RESUME", 0, {0.0f, 0.0f},
                                       {520.0f, 130.0f}, "overlay/icon_play");
    UI::OnClick(resume, overlay, [&overlay] { overlay.ButtonPauseScreenResume(); });
    engine::Button& home = W::Button(b, "ButtonHome", "blue", "HOME", 0, {0.0f, -160.0f},
                                     {520.0f, 130.0f}, "overlay/icon_home");
    // The handlers are bound to the overlay, which sits on the canvas itself, so hiding the pause
    // screen doesn't affect it.
    UI::OnClick(home, overlay, [&overlay] { overlay.ButtonPauseScreenHome(); });
    screen.SetActive(false);
    overlay.pauseScreen = screen;
}

} // namespace

void BuildTutorialScene() {
    GameObject& canvas = W::Field("battle/bg1");
    GameObject& manager = GameObject::Create("TutorialManager");
    TutorialManager& lesson = manager.AddComponent<TutorialManager>();
    UITutorial& overlay = canvas.AddComponent<UITutorial>();

    // A template that fails to load leaves its field unset, and the rest of the scene is still
    // built.
    if (const engine::Template* player = engine::Resources::Load(PracticeTemplates::kPlayer))
        lesson.player = engine::Instantiate(*player);
    if (const engine::Template* bow = engine::Resources::Load("Single/PlayerBow"))
        lesson.playerBow = engine::Instantiate(*bow);
    // Arrow and opponent are kept as templates, not placed here; only the spot where each belongs
    // is set now.
    lesson.arrowPrefab = engine::Resources::Load(PracticeTemplates::kLessonArrow);
    lesson.arrowStartPos = PracticeLayout::kArrowStart;
    lesson.playerArrowStart = engine::Resources::Load("Single/playerArrowStart");
    lesson.enemyPrefab = engine::Resources::Load(PracticeTemplates::kOpponent);
    GameObject& spawn = GameObject::Create("EnemySpawnPoint");
    spawn.transform().SetPosition(PracticeLayout::kOpponent);
    lesson.enemySpawnPoint = spawn;
    // Uses the same point as the spawn above, so moving kOpponent moves the tower with the
    // opponent.
    Tower(PracticeLayout::kOpponent);

    const ShieldObjects shield =
        ShieldObjects::Build(PracticeLayout::kShield, PracticeLayout::kShieldOrder);
    lesson.shield = shield.shield;
    lesson.shieldTimer = shield.timer;
    lesson.shieldWaitWarning = ShieldWarning::Build();

    // Enemy health bars go at sibling index 6, under the lesson's popups.
    for (int i = 0; i < 6; ++i)
        GameObject::Create("Spacer", &canvas.transform())
            .AddComponent<engine::RectTransform>()
            .sizeDelta = {};
    // Has to follow the spacers: a health bar put at index 6 then comes before the cover and
    // popups and is drawn beneath them. Without the spacers, index 6 would fall among the popups.
    BuildLesson(canvas.transform(), lesson, overlay);
    BuildOverlay(canvas.transform(), lesson, overlay);
}
