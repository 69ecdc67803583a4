/*
 * Builds the training range's scene in code, from the canvas down to the last button.
 * BuildTrainingScene creates one TrainingManager and one UITraining and hands them to the
 * builders, which fill their public fields with templates, sprites and live objects; those two
 * components are the state the steps share. Templates have to be loaded before the field is built,
 * because the bow standing there is made from one of them. A press travels from a button's lambda
 * to a UITraining handler, carrying an index fixed while the scene is built.
 */
#include "archery/ShieldObjects.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "practice/PracticeScenes.hpp"
#include "practice/TrainingManager.hpp"
#include "practice/UITraining.hpp"
#include "practice/scenes/PracticeWidgets.hpp"
#include "practice/scenes/ShieldWarning.hpp"
#include "practice/templates/PracticeLayout.hpp"
#include "practice/templates/PracticeTemplates.hpp"

#include <functional>
#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using UI = engine::DefaultControls;
using W = PracticeWidgets;
using SpriteTable = UITraining::SpriteTable;

namespace {

// The names of E from member first on, each turned into a sprite name.
template <class E>
SpriteTable Sprites(const std::string& prefix, const std::string& suffix, size_t first = 0) {
    // Entry k holds names[first + k], so with first = 1 the look of bow 3 sits at index 2 and
    // names[0] gets no entry. The order of the names therefore has to follow the enum.
    SpriteTable table;
    for (size_t i = first; i < ItemNames<E>::names.size(); ++i)
        table.push_back(
            engine::Sprite::Load(prefix + std::string(ItemNames<E>::names[i]) + suffix));
    return table;
}

// A path that leads to no part gives null, so a figure without a helmet part leaves that renderer
// unset instead of stopping the build.
engine::SpriteRenderer* RendererAt(GameObject& figure, std::string_view path) {
    engine::Transform* part = figure.transform().Find(path);
    return part ? part->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

void FillSpriteTables(TrainingManager& range, UITraining& panel) {
    // Bow looks are indexed by bow number minus 1 (the Standard bow keeps its templates).
    range.arrowRightSprites = Sprites<BowType>("battle/arrow_", "", 1);
    panel.arrowSprites = Sprites<BowType>("battle/arrow_", "", 1);
    panel.bow1Sprites = Sprites<BowType>("battle/bow_", "_1", 1);
    panel.bow2Sprites = Sprites<BowType>("battle/bow_", "_2", 1);
    panel.bow3Sprites = Sprites<BowType>("battle/bow_", "_3", 1);
    panel.bow4Sprites = Sprites<BowType>("battle/bow_", "_4", 1);
    // Quivers start at names[0], so the Standard bow has an entry too. Bow 3 reads sadakSprites[3]
    // but arrowSprites[2].
    panel.sadakSprites = Sprites<BowType>("battle/quiver_", "");
    panel.helmetSprites = Sprites<HelmetType>("battle/helmet_", "", 1);
    panel.armorSprites = Sprites<ArmorType>("battle/armor_", "", 1);
    // The three shield tables share one index, the ShieldType itself, which keeps the figure's
    // shield and its icons in step.
    panel.shieldSprites = Sprites<ShieldType>("battle/shield_", "");
    panel.shieldImageNormalSprites = Sprites<ShieldType>("battle/shieldbtn_", "_normal");
    panel.shieldImagePressedSprites = Sprites<ShieldType>("battle/shieldbtn_", "_pressed");
    panel.itemSprites = Sprites<ItemType>("overlay/item_", "");
}

void LoadTemplates(TrainingManager& range) {
    using engine::Resources;
    range.samanAdamPrefab = Resources::Load(PracticeTemplates::kSaman);
    // The manager's array sets the count, so kTrainingArrows needs at least as many names.
    for (size_t i = 0; i < range.arrowPrefabs.size(); ++i)
        range.arrowPrefabs[i] = Resources::Load(PracticeTemplates::kTrainingArrows[i]);
    // Position matters: slot 0 is the bow BuildField puts into the scene, and the bow with the
    // shield raised is slot 4.
    range.playerBowPrefabs = {
        Resources::Load("Single/PlayerBow"), Resources::Load("Single/PlayerBow2"),
        Resources::Load("Single/PlayerBow3"), Resources::Load("Single/PlayerBow4"),
        Resources::Load("Single/PlayerBowShieldActive")};
    range.playerBowChukonu = Resources::Load("Single/PlayerBowChukonu");
    range.playerStartArrow = Resources::Load("Single/playerArrowStart");
}

// The player with the bow, and the spawn points with their hay bales.
void BuildField(TrainingManager& range, UITraining& panel) {
    // Without the player template the three renderers and playerHead stay unset, and the rest of
    // the field is still built.
    if (const engine::Template* player = engine::Resources::Load(PracticeTemplates::kPlayer)) {
        GameObject& figure = engine::Instantiate(*player);
        panel.helmetSR = RendererAt(figure, "head/helmet");
        panel.armorSR = RendererAt(figure, "body1/armor");
        panel.sadakSR = RendererAt(figure, "body1/quiver");
        if (engine::Transform* head = figure.transform().Find("head"))
            range.playerHead = head->gameObject();
    }
    // LoadTemplates fills slot 0, so it has to run before this builder.
    if (const engine::Template* bow = range.playerBowPrefabs[0])
        range.playerBow = engine::Instantiate(*bow);

    GameObject& field = GameObject::Create("SpawnPoints");
    for (size_t i = 0; i < PracticeLayout::kSamanSpawnPoints.size(); ++i) {
        GameObject& point =
            GameObject::Create("SpawnPoint" + std::to_string(i), &field.transform());
        // A world position, although the point is a child of SpawnPoints. The list keeps the
        // layout's order, from x = 1.6 to x = 7.0.
        point.transform().SetPosition(PracticeLayout::kSamanSpawnPoints[i]);
        range.spawnPoints.emplace_back(point);
        GameObject& straw = GameObject::Create("straw", &point.transform());
        // Local to the point, which stands at kSamanY: -4.05 + 2.75 + 0.05 = -1.25, so the bale
        // ends up at world y -4.0. Because kSamanY cancels out, raising the dummies leaves the
        // bales on the ground.
        straw.transform().SetLocalPosition(
            {0.3f, PracticeLayout::kGroundY - PracticeLayout::kSamanY + 0.05f, 0.0f});
        auto& sr = straw.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite("practice/straw");
        sr.sortingOrder = PracticeLayout::kProps;
    }
}

void BuildShield(TrainingManager& range, UITraining& panel) {
    const ShieldObjects objects =
        ShieldObjects::Build(PracticeLayout::kShield, PracticeLayout::kShieldOrder);
    // The manager takes the objects and the panel the renderer of the same shield, so the panel
    // can change its look directly.
    range.shield = objects.shield;
    range.shieldTimer = objects.timer;
    range.shieldWaitWarning = ShieldWarning::Build();
    panel.shieldSR = objects.look;
}

// One tab and its buttons. Button b calls press with firstIndex + b, which lets handlers that
// count from 0 or from 1 share one loop.
struct Row {
    const char* name;
    const char* tabIcon;
    std::vector<std::string> icons;
    std::function<void(UITraining&, int)> press;
    int firstIndex = 0;
};

template <class E>
std::vector<std::string> Icons(const std::string& prefix, const std::string& suffix, size_t first) {
    // Gives names rather than loaded sprites, since CreateIconButton takes a name. The first index
    // has to suit the row's handler: helmets skip names[0], so button 0 stands for HelmetType 1.
    std::vector<std::string> icons;
    for (size_t i = first; i < ItemNames<E>::names.size(); ++i)
        icons.push_back(prefix + std::string(ItemNames<E>::names[i]) + suffix);
    return icons;
}

std::vector<Row> Rows() {
    // The order has to match UITraining::Tab, because a row's position becomes its tab index and
    // its place in tabIcons, rowIcons and containers. Helmets, for example, are third here and
    // kHelmets is 2.
    return {
        {"Characters",
         "battle/player_head",
         {"battle/player_head", "battle/helmet_Janissary", "battle/helmet_Bogatyr",
          "battle/helmet_Templar"},
         [](UITraining& ui, int i) { ui.ButtonCharacters(i); }},
        {"Bows", "battle/bow_Bow3_0", Icons<BowType>("battle/bow_", "_0", 1),
         [](UITraining& ui, int i) { ui.ButtonBows(i); }, 1},
        {"Helmets", "battle/helmet_Helmet2", Icons<HelmetType>("battle/helmet_", "", 1),
         [](UITraining& ui, int i) { ui.ButtonHelmets(i); }},
        {"Armors", "battle/armor_Armor2", Icons<ArmorType>("battle/armor_", "", 1),
         [](UITraining& ui, int i) { ui.ButtonArmors(i); }},
        {"ArrowPowers",
         "arrowFlamed",
         {"arrowNormal", "arrowFlamed", "arrowStrong"},
         [](UITraining& ui, int i) { ui.ButtonArrowPowers(i); }},
        {"Shields", "battle/shield_Standard", Icons<ShieldType>("battle/shield_", "", 0),
         [](UITraining& ui, int i) { ui.ButtonShields(i); }},
    };
}

// Each step is larger than its size, which leaves 14 units between tabs and 8 between row buttons.
constexpr float kTabSize = 112.0f;
constexpr float kTabStep = 126.0f;
constexpr float kItemSize = 100.0f;
constexpr float kItemStep = 108.0f;
constexpr Vector2 kTop{0.5f, 1.0f};

// The tabs across the top and, under them, each tab's row of equipment buttons.
void BuildPanel(engine::Transform& canvas, UITraining& ui) {
    GameObject& panel = GameObject::Create("Panel", &canvas);
    panel.AddComponent<engine::RectTransform>().Stretch();
    const std::vector<Row> rows = Rows();
    ui.normalSprites.assign(rows.size(), engine::Sprite::Load("menu/button_tile_brown"));
    ui.pressedSprites.assign(rows.size(), engine::Sprite::Load("menu/button_tile_gold"));
    // Centres the tabs on the anchor: six tabs give -126 * 5 * 0.5 = -315, so they run from -315
    // to 315.
    const float tabsLeft = -kTabStep * static_cast<float>(rows.size() - 1) * 0.5f;
    for (size_t t = 0; t < rows.size(); ++t) {
        const Row& row = rows[t];
        engine::Button& tab = UI::CreateIconButton(
            panel.transform(), std::string("Tab") + row.name, "menu/button_tile_brown", row.tabIcon,
            {tabsLeft + kTabStep * static_cast<float>(t), -78.0f}, kTabSize, 0.72f, kTop);
        ui.buttonImages.emplace_back(tab.GetComponent<engine::Image>());
        engine::Transform* tabIcon = tab.transform().Find("Icon");
        // A tab without an icon still adds a null entry, or the later tabs would show their picks
        // on the wrong icon.
        ui.tabIcons.emplace_back(tabIcon ? tabIcon->gameObject().GetComponent<engine::Image>()
                                         : nullptr);
        // Sized so that the handler's index works unshifted; for the bows slot 0 stays empty. The
        // reference is good only for this pass, as the next emplace_back may move the tables.
        UITraining::SpriteTable& picked =
            ui.rowIcons.emplace_back(static_cast<size_t>(row.firstIndex) + row.icons.size());
        const int tabIndex = static_cast<int>(t);
        UI::OnClick(tab, ui, [&ui, tabIndex] { ui.ButtonContainers(tabIndex); });

        GameObject& container =
            GameObject::Create(std::string("Row") + row.name, &panel.transform());
        container.AddComponent<engine::RectTransform>().Stretch();
        engine::Image& strip = UI::CreateImage(container.transform(), "Strip", W::kDim);
        // The extra 24 units frame the buttons: three arrow powers need 3 * 108 + 24 = 348 in
        // width.
        UI::Rect(strip.gameObject())
            .Place(kTop, {0.0f, -196.0f},
                   {kItemStep * static_cast<float>(row.icons.size()) + 24.0f, kItemSize + 24.0f});
        const float left = -kItemStep * static_cast<float>(row.icons.size() - 1) * 0.5f;
        for (size_t b = 0; b < row.icons.size(); ++b) {
            const int index = row.firstIndex + static_cast<int>(b);
            engine::Button& button = UI::CreateIconButton(
                container.transform(), std::string("Button") + std::to_string(index),
                "menu/button_tile_brown", row.icons[b],
                {left + kItemStep * static_cast<float>(b), -208.0f}, kItemSize, 0.8f, kTop);
            // Keeps the very sprite the button shows, so the tab's icon can match it after a pick.
            if (engine::Transform* icon = button.transform().Find("Icon"))
                picked[static_cast<size_t>(index)] =
                    icon->gameObject().GetComponent<engine::Image>()->sprite;
            // Copied into the lambda because rows is local to this function and is gone by the
            // time a button is pressed.
            auto press = row.press;
            UI::OnClick(button, ui, [&ui, press, index] { press(ui, index); });
        }
        // Every row starts hidden; they all occupy the same strip under the tabs, so two visible
        // rows would overlap.
        container.SetActive(false);
        ui.containers.emplace_back(container);
    }
}

void BuildHelp(engine::Transform& canvas, UITraining& ui) {
    engine::Button& help = W::IconButton(canvas, "ButtonTutorial", "menu/icon_tutorial",
                                         {-90.0f, -85.0f}, 116.0f, {1.0f, 1.0f});
    UI::OnClick(help, ui, [&ui] { ui.ButtonTutorial(); });
    ui.tutorialButton = help.gameObject();

    GameObject& screen = W::Screen(canvas, "TutorialScreen");
    engine::Image& board = W::Board(screen.transform(), "Board", "TRAINING_HELP_TITLE",
                                    {0.0f, -20.0f}, {1200.0f, 680.0f});
    engine::Transform& b = board.transform();
    engine::Text& text = W::Label(b, "Text", "TRAINING_HELP_TEXT", 44, {0.0f, -40.0f},
                                  {1040.0f, 440.0f}, W::kCentre, W::Tone::Dark);
    text.wrap = true;
    engine::Button& close = W::IconButton(b, "ButtonTutorialBack", "overlay/icon_close",
                                          {-10.0f, -10.0f}, 110.0f, {1.0f, 1.0f});
    UI::OnClick(close, ui, [&ui] { ui.ButtonTutorialBack(); });
    // Hidden only after its contents are in place; ButtonTutorial and ButtonTutorialBack are the
    // presses tied to it.
    screen.SetActive(false);
    ui.tutorialScreen = screen;
}

void BuildHud(engine::Transform& canvas, TrainingManager& range, UITraining& ui) {
    engine::Slider& bar = W::Bar(canvas, "SamanHealth", {150.0f, 20.0f}, {0.87f, 0.2f, 0.2f, 1.0f});
    range.samanHealthSlider = &bar;

    engine::Button& back = W::IconButton(canvas, "ButtonShop", "overlay/icon_back", {90.0f, -85.0f},
                                         116.0f, {0.0f, 1.0f});
    UI::OnClick(back, ui, [&ui] { ui.ButtonShop(); });

    const Vector2 bottomRight{1.0f, 0.0f};
    // The icons are 160 apart and 150 wide, so they sit side by side with a gap of 10.
    ui.shieldImage2 = &W::Picture(canvas, "ShieldButton2", "battle/shieldbtn_Standard_normal",
                                  {-190.0f, 30.0f}, {150.0f, 150.0f}, bottomRight);
    ui.shieldImage = &W::Picture(canvas, "ShieldButton", "battle/shieldbtn_Standard_normal",
                                 {-30.0f, 30.0f}, {150.0f, 150.0f}, bottomRight);
    // The second icon stands for a second raise, which not every character has, so it starts
    // hidden.
    ui.shieldImage2->gameObject().SetActive(false);
    ui.itemImage = &W::Picture(canvas, "ItemImage", "overlay/item_None", {30.0f, 30.0f},
                               {130.0f, 130.0f}, {0.0f, 0.0f});
}

} // namespace

void BuildTrainingScene() {
    GameObject& canvas = W::Field("battle/bg2");
    GameObject& manager = GameObject::Create("TrainingManager");
    TrainingManager& range = manager.AddComponent<TrainingManager>();
    UITraining& ui = canvas.AddComponent<UITraining>();

    LoadTemplates(range);
    FillSpriteTables(range, ui);
    BuildField(range, ui);
    BuildShield(range, ui);
    // Later children of the canvas draw over earlier ones: the panel covers the HUD, and the help
    // screen, built last, covers both.
    BuildHud(canvas.transform(), range, ui);
    BuildPanel(canvas.transform(), ui);
    BuildHelp(canvas.transform(), ui);
}
