/*
 * Builds the battle scene from code: camera, background, leaderboard object, battle manager,
 * towers, player, ground, shield, head-up display and the card that presents a new enemy. The
 * GameManager object is the hub: it is created early, and the later builders make objects and
 * store references to them in its fields, so the battle finds its parts without searching by name.
 * Lists kept per spawn point are filled by loops over the same BattleLayout array, and so share
 * their index. The overlay is built after the head-up display, whose kill bar it extends.
 */
#include "archery/FigureParts.hpp"
#include "archery/ShieldObjects.hpp"
#include "archery/ShotForceSolver.hpp"
#include "battle/BGScript.hpp"
#include "battle/BattleLayers.hpp"
#include "battle/BattleScenes.hpp"
#include "battle/GameManager.hpp"
#include "battle/scenes/BattleOverlay.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "core/ItemTypes.hpp"
#include "core/LocalizationManager.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "core/WalletCounter.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/GPGSController.hpp"

#include <string>
#include <utility>

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Loads one sprite for each entry of ItemNames<E>::names, in that order, so a table is indexed by
// an item's position in the names. The path is prefix, name, suffix: the prefix "battle/bow_" and
// suffix "_0" give "battle/bow_<name>_0". A new item type therefore needs a picture under each
// prefix and suffix used for its enum below.
template <class E>
GameManager::SpriteTable Sprites(const std::string& prefix, const std::string& suffix = "") {
    GameManager::SpriteTable table;
    for (const std::string_view name : ItemNames<E>::names)
        table.push_back(engine::Sprite::Load(prefix + std::string(name) + suffix));
    return table;
}

// The five bow tables hold the same bows with the suffixes _0 to _4, so one bow index picks
// matching pictures from all of them. Arrows and quivers are listed by BowType too: the bow's
// index also chooses its arrow and its quiver, and there is no separate list for them. The up and
// right arrow tables load the same pictures.
void FillSpriteTables(GameManager& gm) {
    gm.bowSprites = Sprites<BowType>("battle/bow_", "_0");
    gm.bow1Sprites = Sprites<BowType>("battle/bow_", "_1");
    gm.bow2Sprites = Sprites<BowType>("battle/bow_", "_2");
    gm.bow3Sprites = Sprites<BowType>("battle/bow_", "_3");
    gm.bow4Sprites = Sprites<BowType>("battle/bow_", "_4");
    gm.arrowUpSprites = Sprites<BowType>("battle/arrow_");
    gm.arrowRightSprites = Sprites<BowType>("battle/arrow_");
    gm.sadakSprites = Sprites<BowType>("battle/quiver_");
    gm.helmetSprites = Sprites<HelmetType>("battle/helmet_");
    gm.armorSprites = Sprites<ArmorType>("battle/armor_");
    gm.shieldSprites = Sprites<ShieldType>("battle/shield_");
    gm.shieldImageNormalSprites = Sprites<ShieldType>("battle/shieldbtn_", "_normal");
    gm.shieldImagePressedSprites = Sprites<ShieldType>("battle/shieldbtn_", "_pressed");
}

// The forces that carry an enemy arrow from each spawn point's bow to the player's head and
// feet, found on the stepped flight the physics world integrates.
void ComputeShotForces(GameManager& gm) {
    // Earth gravity stands in when no physics module is current. Otherwise the module's own value
    // is used, because a force solved for another gravity would carry the arrow past its target.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    if (const engine::PhysicsModule* physics = engine::PhysicsModule::Current())
        gravity = Vector3{physics->gravity()};
    const Vector3 aim{-0.5f, 0.5f, 0.0f};
    // The results are appended, so entry i of both lists belongs to spawn point i, and a second
    // call on the same manager would double the lists. The bow sits 0.3 left of and 0.5 above the
    // point: the first point (1.9, -2.3) shoots from (1.6, -1.8). The aim is 45 degrees upwards to
    // the left, towards the player.
    for (const Vector3& point : BattleLayout::kSpawnPoints) {
        const Vector3 bow = point + Vector3{-0.3f, 0.5f, 0.0f};
        gm.headShotSpeeds.push_back(
            ShotForceSolver::ForceThrough(bow, aim, BattleLayout::kPlayerHeadTarget, gravity));
        gm.footShotSpeeds.push_back(
            ShotForceSolver::ForceThrough(bow, aim, BattleLayout::kPlayerFeetTarget, gravity));
    }
}

// A wooden tower: two posts down to the ground and a deck on top.
void Tower(GameObject& parent, std::string name, float x, float deck) {
    // The tower object is left at its parent's origin, and the parts carry the x and deck height
    // they are given. The deck has to lie above the ground line, since the posts' length is the
    // difference. For the second spawn point the deck is at 0.6 - 1.22 = -0.62, so the posts are
    // -0.62 + 4.05 = 3.43 long and centred at -2.335.
    GameObject& tower = GameObject::Create(std::move(name), &parent.transform());
    const float height = deck - BattleLayout::kGroundY;
    for (const float dx : {-0.5f, 0.5f}) {
        GameObject& post =
            FigureParts::Picture(tower, "post", "battle/pillar",
                                 {x + dx, deck - height * 0.5f, 0.0f}, BattleLayout::kTower);
        auto* sr = post.GetComponent<engine::SpriteRenderer>();
        // Tiling repeats the pillar picture along the post, so towers of different heights show
        // the same grain instead of a stretched one.
        sr->drawMode = engine::SpriteDrawMode::Tiled;
        sr->size = {0.28f, height};
    }
    GameObject& top = FigureParts::Picture(tower, "deck", "battle/platform", {x, deck, 0.0f},
                                           BattleLayout::kTower + 1);
    top.transform().SetLocalScale({1.25f, 1.0f, 1.0f});
}

// For objects that already have a RectTransform: the component is dereferenced without a check.
RectTransform& Rect(GameObject& go) {
    return *go.GetComponent<RectTransform>();
}

// An interface picture that lets the pointer through to the battle.
engine::Image& Picture(engine::Transform& parent, std::string name, std::string_view sprite,
                       Vector2 anchor, Vector2 offset, Vector2 size, Color color = Color::white()) {
    engine::Image& image = DefaultControls::CreateImage(parent, std::move(name), color, sprite);
    Rect(image.gameObject()).Place(anchor, offset, size);
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(engine::Transform& parent, std::string name, std::string text, int size,
                    Vector2 anchor, Vector2 offset, Vector2 box) {
    engine::Text& label = DefaultControls::CreateText(parent, std::move(name), std::move(text),
                                                      size, DefaultControls::kInk);
    Rect(label.gameObject()).Place(anchor, offset, box);
    // The outline keeps the text readable over the moving battle behind it. The game's own font
    // replaces the default one when a LocalizationManager exists and has it loaded; otherwise the
    // label keeps the font it was created with.
    label.outlineWidth = 3.0f;
    label.outlineColor = {0.17f, 0.13f, 0.2f, 1.0f};
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        if (loc->cocogooseFont) label.font = loc->cocogooseFont;
    return label;
}

// A display bar made from a slider: the slider is not interactable, so the player cannot drag it,
// and code sets its value. The slider drives the "Fill" rectangle inside "Fill Area", which is
// inset by 5 units on each side so that the frame of the back picture stays visible. fillOut may
// be null; it hands out the fill image to callers that recolour it later.
engine::Slider& Bar(engine::Transform& parent, std::string name, Vector2 anchor, Vector2 offset,
                    Vector2 size, Color fillColor, engine::Image** fillOut) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.AddComponent<RectTransform>().Place(anchor, offset, size);
    auto& slider = go.AddComponent<engine::Slider>();
    slider.interactable = false;
    engine::Image& back = DefaultControls::CreateImage(go.transform(), "Background", Color::white(),
                                                       "battle/bar_back");
    Rect(back.gameObject()).Stretch();
    back.raycastTarget = false;
    GameObject& area = GameObject::Create("Fill Area", &go.transform());
    area.AddComponent<RectTransform>().Stretch(5.0f, 5.0f, 5.0f, 5.0f);
    engine::Image& fill =
        DefaultControls::CreateImage(area.transform(), "Fill", fillColor, "battle/bar_fill");
    Rect(fill.gameObject()).Stretch();
    fill.raycastTarget = false;
    slider.fillRect = &Rect(fill.gameObject());
    if (fillOut) *fillOut = &fill;
    return slider;
}

// Children are drawn in the order they are created, later ones on top. The potion icon spans 600
// to 654 from the left and the health bar starts at 640, so the icon, made second, covers the
// bar's first 14 units. The bar ends at 1060, which leaves 70 units before the campaign kill bar
// at 1130.
void BuildHud(GameManager& gm) {
    GameObject& canvas = DefaultControls::CreateCanvas("Canvas", 0);
    canvas.tag = "Canvas";
    engine::Transform& c = canvas.transform();
    const Vector2 topLeft{0.0f, 1.0f}, topRight{1.0f, 1.0f}, center{0.5f, 0.5f};

    engine::Image* fill = nullptr;
    engine::Slider& health =
        Bar(c, "PlayerHealth", topLeft, {640.0f, -70.0f}, {420.0f, 44.0f}, Color::white(), &fill);
    // Starts full at the ordinary maximum of 100. The value is set without notifying, as this is
    // setup and not a change of health.
    health.maxValue = 100.0f;
    health.SetValueWithoutNotify(100.0f);
    gm.playerHealthSlider = &health;
    gm.playerHealthSliderFill = fill;
    Picture(c, "HealthIcon", "battle/potion", topLeft, {600.0f, -70.0f}, {54.0f, 70.0f});

    // Places pin an element's corner (its pivot) to the anchor: here the top-right corner.
    engine::Image& coin =
        Picture(c, "CoinIcon", "battle/coin_big", topRight, {-290.0f, -34.0f}, {68.0f, 68.0f});
    gm.coinPlace = &Rect(coin.gameObject());
    engine::Text& coins =
        Label(c, "CoinsText", "0", 50, topRight, {-50.0f, -36.0f}, {226.0f, 64.0f});
    // Left alignment starts the number right beside its icon and lets it grow to the right. The
    // text box reaches from -276 to -50, and the coin's right edge is at -290, so the gap stays 14
    // units however many digits there are.
    coins.alignment = engine::TextAnchor::MiddleLeft;
    coins.gameObject().AddComponent<WalletCounter>().balance = WalletCounter::Balance::Coins;

    // The offsets place right edges, so the narrower diamond needs a different one to sit under
    // the coin: the coin's centre is at -290 - 34 = -324 and the diamond's at -294 - 31 = -325.
    engine::Image& diamond = Picture(c, "DiamondIcon", "battle/diamond_big", topRight,
                                     {-294.0f, -114.0f}, {62.0f, 62.0f});
    gm.diamondPlace = &Rect(diamond.gameObject());
    engine::Text& diamonds =
        Label(c, "DiamondsText", "0", 50, topRight, {-50.0f, -112.0f}, {226.0f, 64.0f});
    diamonds.alignment = engine::TextAnchor::MiddleLeft;
    diamonds.gameObject().AddComponent<WalletCounter>().balance = WalletCounter::Balance::Diamonds;

    gm.killCountText =
        &Label(c, "KillCountText", "0", 120, {0.5f, 1.0f}, {0.0f, -190.0f}, {400.0f, 160.0f});
    engine::Text& countDown = Label(c, "CountDownText", "", 260, center, {}, {400.0f, 320.0f});
    // Empty and fully transparent at first: whatever shows the countdown has to raise the alpha as
    // well as set the text.
    countDown.color.a = 0.0f;
    gm.countDownText = &countDown;

    // The campaign kill bar, right of the health bar.
    engine::Slider& kills = Bar(c, "EnemyCountSlider", topLeft, {1130.0f, -74.0f}, {300.0f, 36.0f},
                                {0.95f, 0.62f, 0.2f, 1.0f}, nullptr);
    gm.enemyCountSlider = &kills.gameObject();

    // Enemy health bars are put at this child index, under the buttons that follow.
    while (c.childCount() < 6)
        GameObject::Create("Spacer", &c).AddComponent<RectTransform>().sizeDelta = {};

    // Both shield buttons are plain pictures that ignore the pointer, not Button components, so a
    // press on them reaches the battle, where taps for the shield are handled. Measured from the
    // right edge they span -340 to -190 and -180 to -30, with 10 units between them.
    engine::Image& shield2 = Picture(c, "ShieldButton2", "battle/shieldbtn_Standard_normal",
                                     {1.0f, 0.0f}, {-190.0f, 30.0f}, {150.0f, 150.0f});
    gm.shieldImage2 = &shield2;
    engine::Image& shield1 = Picture(c, "ShieldButton", "battle/shieldbtn_Standard_normal",
                                     {1.0f, 0.0f}, {-30.0f, 30.0f}, {150.0f, 150.0f});
    gm.shieldImage = &shield1;
}

// The canvas order 10 puts the card above the head-up display, which has order 0. On the 980-wide
// panel the picture takes 70 to 400 from the left, and the texts and the two buttons share the
// column from 440 to 920.
void BuildNewEnemyCard(GameManager& gm) {
    GameObject& canvas = DefaultControls::CreateCanvas("NewEnemyCanvas", 10);
    engine::Transform& c = canvas.transform();
    engine::Image& dim = DefaultControls::CreateImage(c, "Dim", {0.05f, 0.05f, 0.1f, 0.6f});
    Rect(dim.gameObject()).Stretch();
    engine::Image& panel = DefaultControls::CreateImage(c, "Card", Color::white(), "battle/panel");
    Rect(panel.gameObject()).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 640.0f});
    engine::Transform& p = panel.transform();

    // Each row ties a picture to the GameManager field that will refer to it, through a pointer to
    // member. A new enemy needs a field there and a row here.
    const struct {
        const char* name;
        const char* sprite;
        engine::Ref<GameObject> GameManager::*field;
    } pictures[] = {
        {"Bogatyr", "battle/card_bogatyr", &GameManager::sprBogatyr},
        {"Bat", "battle/card_bat", &GameManager::sprBat},
        {"Dragon", "battle/card_dragon", &GameManager::sprDragon},
        {"Janissary", "battle/card_janissary", &GameManager::sprJanissary},
        {"Knight", "battle/card_knight", &GameManager::sprKnight},
        {"Green", "battle/card_green", &GameManager::sprGreen},
        {"Yellow", "battle/card_yellow", &GameManager::sprYellow},
        {"Red", "battle/card_red", &GameManager::sprRed},
    };
    for (const auto& pic : pictures) {
        engine::Image& image =
            DefaultControls::CreateImage(p, pic.name, Color::white(), pic.sprite);
        // The pictures lie on top of one another in the same place and all start inactive, so
        // whoever opens the card must activate the right one and hide the one shown before.
        Rect(image.gameObject()).Place({0.0f, 0.5f}, {70.0f, 0.0f}, {330.0f, 430.0f});
        image.gameObject().SetActive(false);
        gm.*pic.field = &image.gameObject();
    }

    engine::Text& title =
        DefaultControls::CreateText(p, "Name", "", 60, {0.42f, 0.25f, 0.12f, 1.0f});
    Rect(title.gameObject()).Place({0.0f, 1.0f}, {440.0f, -70.0f}, {480.0f, 100.0f});
    // Translated names differ in length: the title shrinks from size 60 down to 30 to fit its box,
    // while the description keeps its size and wraps.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 30;
    title.resizeTextMaxSize = 60;
    gm.txtNewEnemyName = &title;
    engine::Text& desc =
        DefaultControls::CreateText(p, "Description", "", 36, {0.25f, 0.2f, 0.18f, 1.0f});
    Rect(desc.gameObject()).Place({0.0f, 1.0f}, {440.0f, -190.0f}, {480.0f, 270.0f});
    desc.wrap = true;
    desc.alignment = engine::TextAnchor::UpperLeft;
    gm.txtNewEnemyDesc = &desc;

    engine::Button& ok = DefaultControls::CreateButton(p, "ButtonClose", "OK");
    // The caption given at creation is a placeholder for the localized text of the key. The lookup
    // relies on the button's label child being named "Text" and is not checked for null.
    ok.transform().Find("Text")->gameObject().AddComponent<LocalizationUIText>().key = "BATTLE_OK";
    Rect(ok.gameObject()).Place({0.0f, 0.0f}, {440.0f, 60.0f}, {230.0f, 100.0f});
    // The listeners hold a Ref and look the manager up at each press, so a press after the manager
    // is gone does nothing.
    engine::Ref<GameManager> manager(gm);
    ok.onClick.AddListener(gm, [manager] {
        if (GameManager* m = manager.get()) m->CloseNewEnemy();
    });
    engine::Button& shop = DefaultControls::CreateButton(p, "ButtonShop", "SHOP");
    shop.transform().Find("Text")->gameObject().AddComponent<LocalizationUIText>().key =
        "MENU_SHOP";
    Rect(shop.gameObject()).Place({0.0f, 0.0f}, {690.0f, 60.0f}, {230.0f, 100.0f});
    shop.onClick.AddListener(gm, [manager] {
        if (GameManager* m = manager.get()) m->CloseNewEnemyOpenShop();
    });

    // Hidden after it is complete; the manager keeps the canvas object, because showing the card
    // means activating that object again.
    canvas.SetActive(false);
    gm.cvsNewEnemy = canvas;
}

// The solid ground under the whole field, its top on the ground line: the fallen player's
// copy comes to rest on it.
void BuildGround() {
    // Much wider than the view's 17.78 units, so bodies that slide or fly off the screen still
    // land on it. The box is centred on its object, hence the shift by half the depth: the centre
    // is at -4.05 - 1 = -5.05 and the top at -4.05.
    constexpr float kWidth = 60.0f;
    constexpr float kDepth = 2.0f;
    GameObject& ground = GameObject::Create("Ground");
    ground.layer = BattleLayers::kGround;
    ground.transform().SetPosition({0.0f, BattleLayout::kGroundY - 0.5f * kDepth, 0.0f});
    auto& box = ground.AddComponent<engine::BoxCollider2D>();
    box.SetSize({kWidth, kDepth});
    box.SetFriction(1.0f);
}

void BuildShield(GameManager& gm) {
    const ShieldObjects objects =
        ShieldObjects::Build(BattleLayout::kShield, BattleLayout::kShieldOrder);
    gm.shield = objects.shield;
    gm.shieldSR = objects.look;
    gm.shieldTimer = objects.timer;

    // The warning floats over the player at (-6.3, -0.1) and starts hidden. Its sorting order of
    // 60 keeps it in front of a raised shield, which has 40.
    GameObject& warnings = GameObject::Create("Warnings");
    GameObject& warning =
        FigureParts::LocalizedLabel(warnings, "ShieldWaitWarning", "SHIELD_WAIT",
                                    BattleLayout::kPlayerRoot + Vector3{0.1f, 2.35f, 0.0f}, 0.3f,
                                    {1.0f, 0.85f, 0.3f, 1.0f}, BattleLayout::kWorldText)
            .gameObject();
    warning.SetActive(false);
    gm.shieldWaitWarning = warning;
}

} // namespace

// The manager has to exist before any of the builders that take it. The player and bow templates
// must be registered before this runs: a template that is not found is skipped, and the manager's
// references to its parts stay unset.
void BuildSingleMainScene() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.23f, 0.25f, 0.48f, 1.0f};
    camera.AddComponent<MainCameraScript>();

    GameObject& background = GameObject::Create("Background");
    auto& bgRenderer = background.AddComponent<engine::SpriteRenderer>();
    bgRenderer.SetSprite("battle/bg3");
    bgRenderer.sortingOrder = BattleLayout::kBackground;
    auto& bg = background.AddComponent<BGScript>();
    bg.sr = &bgRenderer;
    bg.bg1 = engine::Sprite::Load("battle/bg1");
    bg.bg2 = engine::Sprite::Load("battle/bg2");
    bg.bg3 = engine::Sprite::Load("battle/bg3");

    // The kill streak and game over report to the leaderboard through it.
    GameObject::Create("GPGSController").AddComponent<GPGSController>();

    GameObject& manager = GameObject::Create("GameManager");
    GameManager& gm = manager.AddComponent<GameManager>();
    FillSpriteTables(gm);
    ComputeShotForces(gm);

    GameObject& field = GameObject::Create("SpawnPoints");
    // Appends in the order ComputeShotForces used, so an archer at spawnPoints[i] shoots with the
    // forces at index i. The deck is 1.22 below the point because figures are placed by the pelvis
    // and their feet must meet the deck.
    for (size_t i = 0; i < BattleLayout::kSpawnPoints.size(); ++i) {
        const Vector3 p = BattleLayout::kSpawnPoints[i];
        Tower(field, "Tower" + std::to_string(i), p.x, p.y - 1.22f);
        GameObject& point =
            GameObject::Create("SpawnPoint" + std::to_string(i), &field.transform());
        point.transform().SetPosition(p);
        gm.spawnPoints.emplace_back(point);
    }

    Tower(field, "PlayerStand", BattleLayout::kPlayerRoot.x, BattleLayout::kPlayerDeckY);
    if (const engine::Template* player = engine::Resources::Load("Single/Player")) {
        GameObject& figure = engine::Instantiate(*player);
        // The child paths must match the names in the player template. A renamed child leaves the
        // reference empty without an error, and that piece of gear then has no renderer to receive
        // its picture.
        if (engine::Transform* armor = figure.transform().Find("body1/armor"))
            gm.playerArmorSR = armor->gameObject().GetComponent<engine::SpriteRenderer>();
        if (engine::Transform* quiver = figure.transform().Find("body1/quiver"))
            gm.sadakSR = quiver->gameObject().GetComponent<engine::SpriteRenderer>();
        if (engine::Transform* helmet = figure.transform().Find("head/helmet"))
            gm.playerHelmetSR = helmet->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    // The bow is a separate object, not a child of the figure, so it can turn with the aim while
    // the body stays still.
    if (const engine::Template* bow = engine::Resources::Load("Single/PlayerBow"))
        gm.playerBow = engine::Instantiate(*bow);

    BuildGround();
    BuildShield(gm);
    BuildHud(gm);
    BuildNewEnemyCard(gm);
    BattleOverlay::Build(gm);

    // The scale runs from green at 0 through yellow at 0.5 to red at 1, so for a bar that is green
    // when full it has to be read by the share of health lost. With 25 of 100 left that is 0.75,
    // halfway between yellow and red. The alpha is 1 at both ends, which keeps the bar opaque.
    gm.playerHealthSliderFillColor.SetKeys({{{0.35f, 0.85f, 0.35f, 1.0f}, 0.0f},
                                            {{0.98f, 0.82f, 0.25f, 1.0f}, 0.5f},
                                            {{0.9f, 0.22f, 0.2f, 1.0f}, 1.0f}},
                                           {{1.0f, 0.0f}, {1.0f, 1.0f}});
    gm.coinGainTextPrefab = engine::Resources::Load("Single/coinGainText");
}
