#include "battle/templates/EnemyTemplates.hpp"

#include "archery/BodyScript.hpp"
#include "archery/HeadScript.hpp"
#include "archery/HelmetScript.hpp"
#include "archery/LegScript.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "battle/templates/FigureParts.hpp"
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

constexpr int kLegs = BattleLayout::kFigure;
constexpr int kStand = kLegs - 2;
constexpr int kBody = kLegs + 1;
constexpr int kHead = kLegs + 3;
constexpr int kHelmet = kLegs + 4;
constexpr int kBow = kLegs + 6;
constexpr int kArms = kLegs + 7;

struct Kind {
    const char* path;
    const char* art;
    EnemyType type;
    float scale;
};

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

std::string Art(const char* art, const char* part) {
    return "battle/enemy_" + std::string(art) + "_" + part;
}

void EnemyBow(GameObject& root, const std::string& art, int look) {
    root.name = "enemyBow";
    root.tag = "EnemyBow";
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/enemybow_" + art + "_" + std::to_string(look));
    sr.sortingOrder = kBow;
    FigureParts::Body(root, 0.6f);
    FigureParts::Picture(root, "arms", "battle/enemyarms_" + art + "_" + std::to_string(look), {},
                         kArms);
}

// The arms the bow pictures show, as parts that fall when the archer dies.
void HiddenArm(GameObject& root, engine::Rigidbody2D& body, const Kind& kind,
               const std::string& suffix, float x) {
    GameObject& upper = FigureParts::Picture(root, "upperArm" + suffix, Art(kind.art, "upperArm"),
                                             {x, 0.59f, 0.0f}, kArms, -90.0f);
    GameObject& lower = FigureParts::Picture(root, "lowerArm" + suffix, Art(kind.art, "lowerArm"),
                                             {x, 0.31f, 0.0f}, kArms + 1, -90.0f);
    GameObject& hand = FigureParts::Picture(root, "hand" + suffix, Art(kind.art, "hand"),
                                            {x, 0.14f, 0.0f}, kArms + 1);
    auto& upperBody = FigureParts::Body(upper, 0.5f);
    auto& lowerBody = FigureParts::Body(lower, 0.4f);
    FigureParts::Body(hand, 0.2f);
    FigureParts::Hinge(upper, body, {-0.15f, 0.0f});
    FigureParts::Hinge(lower, upperBody, {-0.14f, 0.0f});
    FigureParts::Hinge(hand, lowerBody, {});
    for (GameObject* part : {&upper, &lower, &hand})
        part->SetActive(false);
}

void Archer(GameObject& root, const Kind& kind) {
    root.tag = "Enemy";
    root.transform().SetLocalScale({kind.scale, kind.scale, 1.0f});
    auto& enemy = root.AddComponent<EnemyBehaviour>();
    enemy.type = kind.type;

    FigureParts::Picture(root, "platform2", "battle/platform", {0.0f, -1.08f, 0.0f}, kStand);

    GameObject& body =
        FigureParts::Picture(root, "body", Art(kind.art, "body"), {0.0f, 0.4f, 0.0f}, kBody);
    auto& bodyBody = FigureParts::Body(body, 3.0f);
    FigureParts::BoxTrigger(body, {0.42f, 0.8f});
    body.AddComponent<BodyScript>();

    GameObject& legs =
        FigureParts::Picture(root, "legs", Art(kind.art, "legs"), {0.0f, -0.48f, 0.0f}, kLegs);
    FigureParts::Body(legs, 2.0f);
    FigureParts::BoxTrigger(legs, {0.36f, 0.96f});
    legs.AddComponent<LegScript>();
    FigureParts::Hinge(legs, bodyBody, {0.0f, 0.48f});

    GameObject& head =
        FigureParts::Picture(root, "head", Art(kind.art, "head"), {-0.04f, 0.8f, 0.0f}, kHead);
    FigureParts::Body(head, 1.5f);
    FigureParts::CircleTrigger(head, 0.25f, {0.06f, 0.28f});
    head.AddComponent<HeadScript>();
    FigureParts::Hinge(head, bodyBody, {});
    enemy.enemyHead = head;

    GameObject& helmet =
        FigureParts::Picture(head, "helmet", "battle/enemyhelmet_" + std::string(kind.art),
                             {0.1259998f, 0.366f, -1.0f}, kHelmet);
    helmet.tag = "Helmet";
    FigureParts::Body(helmet, 0.5f);
    FigureParts::PolygonTrigger(helmet, FigureParts::HelmetOutline(-1.0f));
    helmet.AddComponent<HelmetScript>();

    HiddenArm(root, bodyBody, kind, "", -0.06f);
    HiddenArm(root, bodyBody, kind, " (1)", 0.02f);

    const std::string art = kind.art;
    for (int look = 0; look < 5; ++look)
        enemy.enemyBowPrefabs[static_cast<size_t>(look)] =
            engine::Resources::Load(EnemyTemplates::BowPath(art, look));
    if (const engine::Template* bow = enemy.enemyBowPrefabs[0]) {
        GameObject& first = engine::Instantiate(*bow, &root.transform());
        first.transform().SetLocalPosition({-0.019f, 0.482f, -1.0f});
        enemy.enemyBow = first;
    }

    enemy.enemyArrowPrefab = engine::Resources::Load(ArrowTemplates::EnemyArrowPath(kind.type));
    enemy.enemyHealthSliderPrefab = engine::Resources::Load("Single/EnemyHealthSlider");
    enemy.diamondSprite = engine::Sprite::Load("battle/diamond");
    enemy.luckyCoinPrefab = engine::Resources::Load("Single/luckyCoin");
    enemy.luckyDiamondPrefab = engine::Resources::Load("Single/luckyDiamond");

    engine::TextMesh& pop =
        FigureParts::Label(root, "coinGainText", "15", {0.1f, 1.95f, 0.0f}, 0.36f,
                           {1.0f, 0.86f, 0.3f, 1.0f}, BattleLayout::kWorldText);
    FigureParts::Picture(pop.gameObject(), "coinImage", "battle/coin", {-0.42f, 0.0f, 0.0f},
                         BattleLayout::kWorldText);
    FigureParts::LocalizedLabel(pop.gameObject(), "luckyShotText", "LUCKY_SHOT",
                                {0.25f, 0.4f, 0.0f}, 0.22f, {1.0f, 1.0f, 1.0f, 1.0f},
                                BattleLayout::kWorldText)
        .gameObject()
        .SetActive(false);
    pop.gameObject().SetActive(false);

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
    slider.maxValue = 100.0f;
    slider.interactable = false;

    GameObject& back = GameObject::Create("Background", &root.transform());
    back.AddComponent<engine::RectTransform>().Stretch();
    auto& backImage = back.AddComponent<engine::Image>();
    backImage.SetSprite("battle/bar_back");
    backImage.raycastTarget = false;

    GameObject& area = GameObject::Create("Fill Area", &root.transform());
    area.AddComponent<engine::RectTransform>().Stretch(3.0f, 3.0f, 3.0f, 3.0f);
    GameObject& fill = GameObject::Create("Fill", &area.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch();
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.SetSprite("battle/bar_fill");
    fillImage.color = {0.87f, 0.2f, 0.2f, 1.0f};
    fillImage.raycastTarget = false;
    slider.fillRect = &fillRect;
    slider.SetValueWithoutNotify(100.0f);
}

void Icon(GameObject& root, const char* sprite) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.sortingOrder = BattleLayout::kWorldText + 1;
}

} // namespace

std::string EnemyTemplates::BowPath(const std::string& art, int look) {
    return "Single/EnemyBow_" + art + "_" + std::to_string(look);
}

void EnemyTemplates::Register() {
    using engine::Resources;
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
