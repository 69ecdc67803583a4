/*
 * Builds the duel scene and hands its parts to the controller, which holds no widgets of its own
 * until this code fills its fields. The host and its components come first, then the loaded
 * templates, the two figures, the labels and bars, and finally the leave, end and rematch screens.
 * Button handlers capture the controller by reference. Parts that depend on the course of the duel
 * are built here but start hidden.
 */
#include "archery/FigureRig.hpp"
#include "online/DuelExit.hpp"
#include "online/DuelLooks.hpp"
#include "online/DuelRounds.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "online/OnlineScenes.hpp"
#include "online/scenes/OnlineWidgets.hpp"
#include "online/templates/OnlineTemplates.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using engine::Vector2;
using UI = engine::DefaultControls;
using W = OnlineWidgets;

namespace {

constexpr engine::Color kShade{0.03f, 0.04f, 0.08f, 0.72f};

// Takes a name or a path such as "Fill Area/Fill" and returns null when nothing is there, so
// callers either check the result or rely on a child they know exists.
engine::GameObject* Child(GameObject& parent, std::string_view path) {
    engine::Transform* t = parent.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

engine::Slider& HealthBar(engine::Transform& canvas, std::string name) {
    engine::Slider& bar = UI::CreateSlider(canvas, std::move(name));
    // Anchored to the canvas's lower left corner with no offset yet; the controller moves the bar
    // to its figure later through PlaceBar.
    UI::Rect(bar.gameObject()).Place({0.0f, 0.0f}, {}, {170.0f, 26.0f});
    for (const char* part : {"Background", "Fill Area"})
        if (GameObject* go = Child(bar.gameObject(), part)) UI::Rect(*go).Stretch();
    // The maximum is raised before the value is set, because a slider keeps its value within its
    // range. The bar then starts full at 100.
    bar.maxValue = 100.0f;
    bar.wholeNumbers = true;
    // The bar displays health and must not be dragged, so input is off and the handle is hidden
    // below.
    bar.interactable = false;
    bar.SetValueWithoutNotify(100.0f);
    if (engine::GameObject* handle = Child(bar.gameObject(), "Handle Slide Area"))
        handle->SetActive(false);
    return bar;
}

// A full-screen shade with a board holding the message texts.
GameObject& Screen(engine::Transform& canvas, std::string name) {
    // Returned visible: the caller adds its texts and buttons to the "Board" child and then hides
    // the shade.
    engine::Image& shade = UI::CreateImage(canvas, std::move(name), kShade);
    UI::Rect(shade.gameObject()).Stretch();
    engine::Image& board = UI::CreatePicture(shade.transform(), "Board", "menu/panel", {0.0f, 0.0f},
                                             {1000.0f, 520.0f});
    board.preserveAspect = false;
    return shade.gameObject();
}

} // namespace

void BuildMultiMainScene() {
    GameObject& canvas = W::SceneBase("battle/bg1");
    engine::Transform& c = canvas.transform();

    GameObject& host = GameObject::Create("MultiGameContPhoton");
    // Rounds and exit go onto the host ahead of the controller, so both are already present when
    // the controller is added.
    host.AddComponent<DuelRounds>();
    host.AddComponent<DuelExit>();
    auto& duel = host.AddComponent<MultiGameContPhoton>();
    duel.botContPrefab = engine::Resources::Load(OnlineTemplates::kBot);
    duel.looks = DuelLooks::Load();
    // Arrows are kept as template names, not loaded objects like the bows. PeerTable allows the
    // names in this same list, so an arrow added there is covered on both sides.
    for (std::string_view arrow : OnlineTemplates::kArrows)
        duel.arrowPrefabs.emplace_back(arrow);
    duel.playerPrefab = engine::Resources::Load(OnlineTemplates::kPlayer);
    duel.enemyPrefab = engine::Resources::Load(OnlineTemplates::kEnemy);
    duel.playerStartArrow = engine::Resources::Load(OnlineTemplates::kStartArrow);
    // One index fills both sides, so entry i of the player's and the enemy's lists have to
    // describe the same kind of bow. The count of 4 must match the length of all four arrays.
    for (std::size_t i = 0; i < 4; ++i) {
        duel.playerBowPrefabs[i] = engine::Resources::Load(OnlineTemplates::kPlayerBows[i]);
        duel.enemyBowPrefabs[i] = engine::Resources::Load(OnlineTemplates::kEnemyBows[i]);
    }
    duel.playerBowLocal = FigureRig::Get().KindOf("player").bow;
    duel.enemyBowLocal = FigureRig::Get().KindOf("enemy").bow;

    GameObject& player = engine::Instantiate(*duel.playerPrefab, {-4.5f, -1.0f, 0.0f},
                                             engine::Quaternion::identity());
    GameObject& enemy =
        engine::Instantiate(*duel.enemyPrefab, {4.8f, -1.0f, 0.0f}, engine::Quaternion::identity());
    // The opponent's figure starts hidden, while the player's is visible from the beginning.
    enemy.SetActive(false);
    duel.player = player;
    duel.enemy = enemy;
    // These names must match the children in the figure templates. A renamed child makes Child
    // return null and leaves the controller's reference empty without any message here.
    duel.playerBow = Child(player, "PlayerBowMulti");
    duel.playerHead = Child(player, "head");
    duel.enemyBow = Child(enemy, "_EnemyBowMulti");
    duel.enemyHead = Child(enemy, "head");

    // The names keep clear of the home button in the corner and of the score in the middle.
    duel.playerNameText = W::Label(c, "PlayerNameText", "", 48, {-520.0f, 470.0f}, {440.0f, 70.0f});
    duel.enemyNameText = W::Label(c, "EnemyNameText", "", 48, {520.0f, 470.0f}, {440.0f, 70.0f});
    // The scores meet the colon exactly: the player's covers -160 to -20, the colon -20 to 20 and
    // the enemy's 20 to 160. Widening one means moving the others.
    duel.playerScoreText =
        W::Label(c, "PlayerScoreText", "", 80, {-90.0f, 460.0f}, {140.0f, 100.0f});
    duel.enemyScoreText = W::Label(c, "EnemyScoreText", "", 80, {90.0f, 460.0f}, {140.0f, 100.0f});
    W::Label(c, "ScoreColon", "", 80, {0.0f, 460.0f}, {40.0f, 100.0f}).text = ":";
    engine::Text& countdown =
        W::Label(c, "CountDownText", "", 220, {0.0f, 60.0f}, {400.0f, 300.0f});
    // The countdown stays active but fully transparent, so it can be shown by raising its alpha
    // alone.
    countdown.color.a = 0.0f;
    duel.countDownText = countdown;

    // Each bar shows once its figure has its place.
    engine::Slider& playerBar = HealthBar(c, "PlayerHealthSlider");
    playerBar.gameObject().SetActive(false);
    duel.playerHealthSlider = playerBar;
    // If the slider has no such child, the fill reference stays empty and the bar itself still
    // works.
    if (GameObject* fill = Child(playerBar.gameObject(), "Fill Area/Fill"))
        duel.playerHealthSliderFill = fill->GetComponent<engine::Image>();
    // Colour keys run from green at 0 through yellow at 0.5 to red at 1, with full opacity
    // throughout. At 0.25 the blend is halfway between the first two, about (0.625, 0.825, 0.25).
    duel.playerHealthSliderFillColor.SetKeys({{{0.3f, 0.85f, 0.3f, 1.0f}, 0.0f},
                                              {{0.95f, 0.8f, 0.2f, 1.0f}, 0.5f},
                                              {{0.9f, 0.2f, 0.15f, 1.0f}, 1.0f}},
                                             {{1.0f, 0.0f}, {1.0f, 1.0f}});
    engine::Slider& enemyBar = HealthBar(c, "EnemyHealthSlider");
    enemyBar.gameObject().SetActive(false);
    // The enemy's bar gets no fill reference or colour range, unlike the player's.
    duel.enemyHealthSlider = enemyBar;

    engine::Button& home =
        UI::CreateIconButton(c, "ButtonHome", "menu/button_round", "menu/icon_home",
                             {90.0f, -85.0f}, 116.0f, 0.62f, {0.0f, 1.0f});
    UI::OnClick(home, duel, [&duel] { duel.ButtonHome(); });

    GameObject& sure = Screen(c, "SureLeaveScreen");
    // Used without a check because Screen always creates a child called "Board".
    engine::Transform& sb = Child(sure, "Board")->transform();
    W::Label(sb, "Text", "LEAVE_DUEL_ASK", 64, {0.0f, 100.0f}, {860.0f, 140.0f});
    engine::Button& yes =
        W::Button(sb, "ButtonYes", "menu/button_red", "YES", {-210.0f, -120.0f}, {360.0f, 130.0f});
    UI::OnClick(yes, duel, [&duel] { duel.ButtonSureLeaveScreenYes(); });
    engine::Button& no =
        W::Button(sb, "ButtonNo", "menu/button_green", "NO", {210.0f, -120.0f}, {360.0f, 130.0f});
    UI::OnClick(no, duel, [&duel] { duel.ButtonSureLeaveScreenNo(); });
    sure.SetActive(false);
    duel.sureLeaveScreen = sure;

    GameObject& over = Screen(c, "GameOverScreen");
    engine::Transform& ob = Child(over, "Board")->transform();
    duel.gameOverText = W::Label(ob, "GameOverText", "", 72, {0.0f, 120.0f}, {900.0f, 150.0f});
    duel.coinEarnedText = W::Label(ob, "CoinEarnedText", "", 52, {40.0f, -20.0f}, {700.0f, 90.0f});
    GameObject& tick =
        UI::CreatePicture(ob, "TickImage", "menu/icon_coin", {-340.0f, -20.0f}, {90.0f, 90.0f})
            .gameObject();
    tick.SetActive(false);
    duel.tickImage = tick;
    // Hidden only after its texts are in place; the coin picture inside has its own switch, so
    // showing the screen does not show the picture.
    over.SetActive(false);
    duel.gameOverScreen = over;

    // A fully transparent strip on the canvas rather than a child of the end screen, so the
    // question can appear or vanish while the end board stays. Being created later, it is drawn
    // above that board.
    engine::Image& rematch = UI::CreateImage(c, "RematchScreen", {0.0f, 0.0f, 0.0f, 0.0f});
    // The answer's row sits in the lower part of the end board.
    UI::Rect(rematch.gameObject()).Place({0.5f, 0.5f}, {0.0f, -160.0f}, {1000.0f, 170.0f});
    // The strip covers -245 to -75 in height, inside the board's -260 to 260. The buttons stand
    // 330 either side of the text, which reaches 210 each way.
    engine::Transform& rb = rematch.transform();
    duel.rematchText = W::Label(rb, "RematchText", "", 60, {0.0f, 0.0f}, {420.0f, 120.0f});
    engine::Button& tickButton =
        UI::CreateIconButton(rb, "ButtonRematchTick", "menu/button_round", "menu/icon_play",
                             {-330.0f, 0.0f}, 150.0f, 0.62f);
    UI::OnClick(tickButton, duel, [&duel] { duel.ButtonRematchTick(); });
    engine::Button& cross = UI::CreateIconButton(rb, "ButtonRematchCross", "menu/button_round",
                                                 "menu/icon_home", {330.0f, 0.0f}, 150.0f, 0.62f);
    UI::OnClick(cross, duel, [&duel] { duel.ButtonRematchCross(); });
    rematch.gameObject().SetActive(false);
    duel.rematchScreen = rematch.gameObject();
}
