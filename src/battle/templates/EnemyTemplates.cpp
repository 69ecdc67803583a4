/*
 * Registers the enemy archers, their bows, the health bar and two reward icons. A table row
 * describes each archer: its path, picture set, type and scale. The archer builder assembles the
 * figure from the rig, loads the bow, arrow, bar and reward templates into the behaviour
 * component, and puts a first bow into the figure's hands. The bow pictures include the arms, so
 * changing the bow changes the arms with it.
 */
#include "battle/templates/EnemyTemplates.hpp"

#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "battle/templates/CoinPopParts.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

#include <array>

using engine::GameObject;
using engine::Vector3;

namespace {

// Rig orders are relative; passing kFigure as the base places them among the battle's layers.
int Order(std::string_view part) {
    return FigureRig::Get().Order(part, BattleLayout::kFigure);
}

const FigureRig::Kind& EnemyKind() {
    return FigureRig::Get().KindOf("enemy");
}

// The arms of the bow pictures stand where the arms of the figure do.
int ArmOrder() {
    return BattleLayout::kFigure + EnemyKind().armOrder;
}

// One archer template. The art names the pictures while the type picks the arrow, so several rows
// may share a type and still look different.
struct Kind {
    const char* path;
    const char* art;
    EnemyType type;
    float scale;
};

// The last two rows reuse the Templar type with their own art and a larger scale, and so hold the
// same arrow as the plain templar.
constexpr std::array<Kind, 8> kKinds{{
    {"Single/JointEnemyGreenLastNew", "green", EnemyType::Green, 1.0f},
    {"Single/JointEnemyYellowLastNew", "yellow", EnemyType::Yellow, 1.0f},
    {"Single/JointEnemyRedLastNew", "red", EnemyType::Red, 1.0f},
    {"Single/JointEnemyJanissary", "janissary", EnemyType::Janissary, 1.0f},
    {"Single/JointEnemyBogatyr", "bogatyr", EnemyType::Bogatyr, 1.05f},
    {"Single/JointEnemyTemplar", "templar", EnemyType::Templar, 1.0f},
    {"Single/JointEnemyTemplarBoss", "templarboss", EnemyType::Templar, 1.1f},
    {"Single/JointEnemyTemplarBossBig", "templarbossbig", EnemyType::Templar, 1.25f},
}};

// For example, "green" and "body" give "battle/enemy_green_body".
std::string Art(std::string_view art, std::string_view part) {
    return "battle/enemy_" + std::string(art) + "_" + std::string(part);
}

// The look number selects the bow and arm pictures together, so both must exist for every look
// from 0 to 4.
void EnemyBow(GameObject& root, const std::string& art, int look) {
    root.name = "enemyBow";
    root.tag = "EnemyBow";
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/enemybow_" + art + "_" + std::to_string(look));
    sr.sortingOrder = Order("bow");
    FigureParts::Body(root, EnemyKind().mass.at("bow"));
    FigureParts::Picture(root, "arms", "battle/enemyarms_" + art + "_" + std::to_string(look), {},
                         ArmOrder());
}

void Archer(GameObject& root, const Kind& kind) {
    root.tag = "Enemy";
    // Scaling the root enlarges all its children too, the bow and the hidden texts included.
    root.transform().SetLocalScale({kind.scale, kind.scale, 1.0f});
    auto& enemy = root.AddComponent<EnemyBehaviour>();
    enemy.type = kind.type;

    FigureBuilder::AtSpot({}, root, "enemy", "stand", "platform2", "battle/platform",
                          Order("stand"));
    const FigureBuilder::Figure figure = FigureBuilder::Build(
        root, "enemy",
        [&kind](std::string_view part) {
            // Helmet pictures follow another naming scheme, "battle/enemyhelmet_green", with no
            // part at the end, so they cannot go through Art().
            if (part == "helmet") return "battle/enemyhelmet_" + std::string(kind.art);
            return Art(kind.art, part);
        },
        BattleLayout::kFigure, true);
    enemy.enemyHead = *figure.head;

    const std::string art = kind.art;
    // The five looks must match the count registered in Register() and the size of
    // enemyBowPrefabs.
    for (int look = 0; look < 5; ++look)
        enemy.enemyBowPrefabs[static_cast<size_t>(look)] =
            engine::Resources::Load(EnemyTemplates::BowPath(art, look));
    // Look 0 is the bow the archer starts with. If its template could not be loaded, the archer is
    // built without one and enemyBow is left unset.
    if (const engine::Template* bow = enemy.enemyBowPrefabs[0]) {
        GameObject& first = engine::Instantiate(*bow, &root.transform());
        // Placed after instantiation, in the archer's local space, so the bow sits at the rig's
        // bow spot whatever the scale.
        first.transform().SetLocalPosition(EnemyKind().bow);
        enemy.enemyBow = first;
    }

    // Looked up by type, not by art: the table of arrow kinds has no entries for the two boss
    // picture sets.
    enemy.enemyArrowPrefab = engine::Resources::Load(ArrowTemplates::EnemyArrowPath(kind.type));
    enemy.enemyHealthSliderPrefab = engine::Resources::Load("Single/EnemyHealthSlider");
    enemy.diamondSprite = engine::Sprite::Load("battle/diamond");
    enemy.luckyCoinPrefab = engine::Resources::Load("Single/luckyCoin");
    enemy.luckyDiamondPrefab = engine::Resources::Load("Single/luckyDiamond");

    CoinPopParts::Add(root, {0.1f, 1.95f, 0.0f});

    FigureParts::LocalizedLabel(root, "headshotText", "HEADSHOT", {0.0f, 2.3f, 0.0f}, 0.36f,
                                {1.0f, 0.3f, 0.25f, 1.0f}, BattleLayout::kWorldText)
        .gameObject()
        .SetActive(false);
}

// A small bar over an archer, on the overlay canvas; it shows the health and takes no input.
void HealthBar(GameObject& root) {
    root.name = "EnemyHealthSlider";
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {110.0f, 16.0f};
    auto& slider = root.AddComponent<engine::Slider>();
    // Set before the value, so that the 100 given at the end lies within the slider's range and
    // the bar starts full.
    slider.maxValue = 100.0f;
    slider.interactable = false;

    GameObject& back = GameObject::Create("Background", &root.transform());
    back.AddComponent<engine::RectTransform>().Stretch();
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.SetSprite("battle/bar_back");
    // Both images ignore raycasts, so the bar does not catch touches or clicks meant for what lies
    // behind it.
    backImage.raycastTarget = false;

    GameObject& area = GameObject::Create("Fill Area", &root.transform());
    // The margin of 3 on each side leaves 104 by 10 of the 110 by 16 bar for the fill, so the back
    // shows as a frame.
    area.AddComponent<engine::RectTransform>().Stretch(3.0f, 3.0f, 3.0f, 3.0f);
    GameObject& fill = GameObject::Create("Fill", &area.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch();
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetSprite("battle/bar_fill");
    fillImage.color = {0.87f, 0.2f, 0.2f, 1.0f};
    fillImage.raycastTarget = false;
    slider.fillRect = &fillRect;
    // Sets the starting value without calling change listeners.
    slider.SetValueWithoutNotify(100.0f);
}

void Icon(GameObject& root, const char* sprite) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.sortingOrder = BattleLayout::kWorldText + 1;
}

} // namespace

// Used for both registering and loading the bows, which keeps the paths equal. "green" with look 0
// gives "Single/EnemyBow_green_0".
std::string EnemyTemplates::BowPath(const std::string& art, int look) {
    return "Single/EnemyBow_" + art + "_" + std::to_string(look);
}

void EnemyTemplates::Register() {
    using engine::Resources;
    // Eight rows with five looks each make forty bow templates beside the eight archers. The
    // lambdas copy art, look and kind, because the builders may run after the loop variables are
    // gone.
    for (const Kind& kind : kKinds) {
        const std::string art = kind.art;
        for (int look = 0; look < 5; ++look)
            Resources::Register(BowPath(art, look),
                                [art, look](GameObject& root) { EnemyBow(root, art, look); });
        Resources::Register(kind.path, [kind](GameObject& root) { Archer(root, kind); });
    }
    Resources::Register("Single/EnemyHealthSlider", HealthBar);
    Resources::Register("Single/luckyCoin",
                        [](GameObject& root) { Icon(root, "battle/coin_big"); });
    Resources::Register("Single/luckyDiamond",
                        [](GameObject& root) { Icon(root, "battle/diamond_big"); });
}
