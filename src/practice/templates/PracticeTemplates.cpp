/*
 * Holds the builders that turn an empty root object into the dummy, the practice arrows, the
 * player, the opponent or the blood effect. Register ties each builder to its path, and other code
 * then loads the result by that path. Some builders load further templates themselves: the lesson
 * and opponent arrows take the blood, and the opponent takes its bows, arrow and health bar. Those
 * paths must therefore be registered by the time the builder runs, including the "Single/" ones,
 * which are not registered here.
 */
#include "practice/templates/PracticeTemplates.hpp"

#include "archery/ArrowBody.hpp"
#include "archery/ArrowEffects.hpp"
#include "archery/BodyScript.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "archery/HeadScript.hpp"
#include "archery/LegScript.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "practice/ArrowMovementTraining.hpp"
#include "practice/SamanAdam.hpp"
#include "practice/TutorialArrow.hpp"
#include "practice/TutorialEnemy.hpp"
#include "practice/TutorialEnemyArrow.hpp"
#include "practice/templates/PracticeLayout.hpp"

#include <array>
#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

// The dummy's parts take orders 10, 11 and 12, all below kArrow at 35, so an arrow stuck in it is
// drawn on top.
constexpr int kPost = PracticeLayout::kFigure;
constexpr int kSack = kPost + 1;
constexpr int kSackHead = kPost + 2;

// The straw dummy: a sack on a post, its head, body and post the three zones.
void Saman(GameObject& root) {
    // Each zone has its own trigger and script, and the triggers do not overlap. Measured from the
    // root, the legs span y = -1.25 to -0.15, the body -0.14 to 0.72 and the head 0.87 to 1.47.
    // Moving or resizing one needs a check against its neighbours, or a single hit could touch two
    // zones.
    root.name = "samanAdam";
    root.tag = "Enemy";
    root.AddComponent<SamanAdam>();
    root.transform().SetPosition(PracticeLayout::kSamanSpawnPoints[0]);

    GameObject& legs =
        FigureParts::Picture(root, "legs", "practice/saman_post", {0.0f, -0.65f, 0.0f}, kPost);
    FigureParts::Body(legs);
    FigureParts::BoxTrigger(legs, {0.22f, 1.1f}, {0.0f, -0.05f});
    legs.AddComponent<LegScript>();

    GameObject& body =
        FigureParts::Picture(root, "body", "practice/saman_body", {0.0f, 0.35f, 0.0f}, kSack);
    FigureParts::Body(body);
    FigureParts::BoxTrigger(body, {0.56f, 0.86f}, {0.0f, -0.06f});
    body.AddComponent<BodyScript>();

    GameObject& head =
        FigureParts::Picture(root, "head", "practice/saman_head", {0.0f, 1.17f, 0.0f}, kSackHead);
    FigureParts::Body(head);
    FigureParts::CircleTrigger(head, 0.3f);
    head.AddComponent<HeadScript>();
}

// Returns the arrow's tip, which two of the callers store in their movement script. The player's
// arrows pass side 1 and the opponent's pass -1, as the two stand at opposite ends of the field.
GameObject& BuildArrowBody(GameObject& root, std::string_view sprite, float side) {
    return ArrowBody::BuildShape(root, sprite, side, PracticeLayout::kArrow);
}

void TrainingArrow(GameObject& root, ArrowType kind) {
    static constexpr std::array<std::string_view, 3> kSprites{"arrowNormal", "arrowFlamed",
                                                              "arrowStrong"};
    root.name = "trainingArrow";
    root.tag = "Arrow";
    root.transform().SetPosition(PracticeLayout::kArrowStart);
    // The enum value is used as an index without a check, so the order of kSprites must follow the
    // values of ArrowType, and a new kind needs a new entry here.
    BuildArrowBody(root, kSprites[static_cast<size_t>(kind)], 1.0f);
    root.AddComponent<ArrowMovementTraining>();
}

void LessonArrow(GameObject& root) {
    root.name = "tutorialArrow";
    root.tag = "Arrow";
    root.transform().SetPosition(PracticeLayout::kArrowStart);
    GameObject& tip = BuildArrowBody(root, "arrowNormal", 1.0f);
    auto& movement = root.AddComponent<TutorialArrow>();
    movement.bloodParticleSystem = engine::Resources::Load(PracticeTemplates::kBlood);
    movement.tipOfArrow = tip;
}

// Unlike the player's arrows it sets no position, so the code that makes one has to place it.
void BuildOpponentArrow(GameObject& root) {
    root.name = "tutorialEnemyArrow";
    root.tag = "EnemyArrow";
    GameObject& tip = BuildArrowBody(root, "enemyArrowGreen", -1.0f);
    auto& movement = root.AddComponent<TutorialEnemyArrow>();
    movement.bloodParticleSystem = engine::Resources::Load(PracticeTemplates::kBlood);
    movement.tipOfArrow = tip;
}

// Maps a part name to its sprite path. The helmet is the one exception to the pattern: "body"
// gives "battle/enemy_green_body", but "helmet" gives "battle/enemyhelmet_green".
std::string OpponentArt(std::string_view part) {
    if (part == "helmet") return "battle/enemyhelmet_green";
    return "battle/enemy_green_" + std::string(part);
}

// The player: the shared figure with armour and quiver. Its zones answer to no one, so the
// opponent's arrows only stick in it.
void Player(GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    root.transform().SetPosition(PracticeLayout::kPlayerRoot);
    FigureBuilder::BuildPlayer(root, PracticeLayout::kFigure);
}

// The opponent: the green archer's looks; it cannot be harmed.
void Opponent(GameObject& root) {
    root.name = "tutorialEnemy";
    root.tag = "Enemy";
    auto& enemy = root.AddComponent<TutorialEnemy>();
    const int base = PracticeLayout::kFigure;
    const FigureBuilder::Figure figure =
        FigureBuilder::Build(root, "enemy", OpponentArt, base, true);
    FigureBuilder::AtSpot(figure, root, "enemy", "stand", "platform2", "battle/platform",
                          FigureRig::Get().Order("stand", base));

    // Loads one bow per pull look, so the length of enemyBowPrefabs decides how many paths are
    // asked for; look 3 asks for "Single/EnemyBow_green_3".
    for (size_t look = 0; look < enemy.enemyBowPrefabs.size(); ++look)
        enemy.enemyBowPrefabs[look] =
            engine::Resources::Load(PracticeTemplates::OpponentBowPath(static_cast<int>(look)));
    // The opponent starts with look 0 in hand. The bow is a child placed in local coordinates, so
    // it follows the root to wherever the opponent is spawned.
    if (const engine::Template* bow = enemy.enemyBowPrefabs[0]) {
        GameObject& first = engine::Instantiate(*bow, &root.transform());
        first.transform().SetLocalPosition(TutorialEnemy::kBowLocal);
        enemy.enemyBow = first;
    }
    enemy.enemyArrowPrefab = engine::Resources::Load(PracticeTemplates::kOpponentArrow);
    enemy.enemyHealthSliderPrefab = engine::Resources::Load("Single/EnemyHealthSlider");

    // The label is built with the figure but starts hidden.
    FigureParts::LocalizedLabel(root, "headshotText", "HEADSHOT", {0.0f, 2.3f, 0.0f}, 0.36f,
                                {1.0f, 0.3f, 0.25f, 1.0f}, PracticeLayout::kWorldText)
        .gameObject()
        .SetActive(false);
}

} // namespace

std::string PracticeTemplates::OpponentBowPath(int look) {
    return "Single/EnemyBow_green_" + std::to_string(look);
}

void PracticeTemplates::Register() {
    using engine::Resources;
    // The lambdas for the training arrows fix the arrow kind, because a registered builder
    // receives only the root. Each path in kTrainingArrows must be paired with the kind at the
    // same index.
    Resources::Register(std::string(kSaman), Saman);
    Resources::Register(std::string(kTrainingArrows[0]),
                        [](GameObject& root) { TrainingArrow(root, ArrowType::Standard); });
    Resources::Register(std::string(kTrainingArrows[1]),
                        [](GameObject& root) { TrainingArrow(root, ArrowType::Flamed); });
    Resources::Register(std::string(kTrainingArrows[2]),
                        [](GameObject& root) { TrainingArrow(root, ArrowType::Strong); });
    Resources::Register(std::string(kLessonArrow), LessonArrow);
    Resources::Register(std::string(kOpponentArrow), BuildOpponentArrow);
    Resources::Register(std::string(kOpponent), Opponent);
    Resources::Register(std::string(kPlayer), Player);
    Resources::Register(std::string(kBlood), [](GameObject& root) {
        root.name = "bloodParticle";
        // Order 37 puts the blood over the arrows at 35 and under the shield at 40.
        ArrowEffects::BuildBlood(root, PracticeLayout::kArrow + 2);
    });
}
