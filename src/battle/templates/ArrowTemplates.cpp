/*
 * Hands the engine's resource registry a builder function for each arrow and for the blood effect,
 * so that other code can load a path and get the finished object. The player's and the enemies'
 * builders follow the same steps: name, tag and layer first, then the shape, then a movement
 * component that receives the blood template and the tip object returned by the shape builder. The
 * movement class is what sets the families apart in behaviour. Paths of enemy arrows are put
 * together from one table of kind names, both when registering and when looking one up.
 */
#include "battle/templates/ArrowTemplates.hpp"

#include "archery/ArrowBody.hpp"
#include "archery/ArrowEffects.hpp"
#include "battle/BattleLayers.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/enemies/EnemyArrowStateMovement.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "core/ItemTypes.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <array>
#include <string_view>

namespace {

using engine::GameObject;
using engine::Vector3;

// Shared by the registration and by the builders that load the effect, so the two cannot drift
// apart.
constexpr std::string_view kBlood = "Single/bloodParticle";

GameObject& Child(GameObject& parent, std::string name, Vector3 localPosition) {
    GameObject& child = GameObject::Create(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// A streak of parted air behind a piercing arrow.
void AddStreak(GameObject& arrow) {
    // The streak lies one sorting step below the arrow, 34 against 35, so the arrow is drawn over
    // it. It starts inactive.
    GameObject& streak = Child(arrow, "strongAnim", {-0.6f, 0.0f, 0.0f});
    auto& glow = streak.AddComponent<engine::SpriteRenderer>();
    glow.SetSprite("strongGlow");
    glow.sortingOrder = ArrowTemplates::kArrowSortingOrder - 1;
    streak.SetActive(false);
}

// Flames and the streak depend on the kind: a standard arrow gets neither. The flames are drawn
// one step above the arrow.
void PlayerArrow(GameObject& root, std::string name, std::string_view sprite, ArrowType kind) {
    root.name = std::move(name);
    root.tag = "Arrow";
    root.layer = BattleLayers::kPlayerArrow;
    root.transform().SetPosition(ArrowTemplates::PlayerArrowStart());
    GameObject& tip =
        ArrowBody::BuildShape(root, sprite, 1.0f, ArrowTemplates::kArrowSortingOrder, true);
    if (kind == ArrowType::Flamed)
        ArrowEffects::AddFlames(root, {0.36f, 0.0f, 0.0f}, ArrowTemplates::kArrowSortingOrder + 1);
    if (kind == ArrowType::Strong) AddStreak(root);
    auto& movement = root.AddComponent<ArrowMovement>();
    movement.bloodParticleSystem = engine::Resources::Load(kBlood);
    movement.tipOfArrow = tip;
}

void EnemyArrow(GameObject& root, std::string_view sprite) {
    root.name = "enemyArrow";
    root.tag = "EnemyArrow";
    root.layer = BattleLayers::kEnemyArrow;
    GameObject& tip =
        ArrowBody::BuildShape(root, sprite, -1.0f, ArrowTemplates::kArrowSortingOrder, true);
    auto& movement = root.AddComponent<EnemyArrowMovement>();
    movement.bloodParticleSystem = engine::Resources::Load(kBlood);
    movement.tipOfArrow = tip;
}

// Keeps the tag and layer of a flying enemy arrow, but has one picture for all archer kinds,
// passes false as the last shape argument and is driven by a different movement class.
void RestoredEnemyArrow(GameObject& root) {
    root.name = "enemyArrowState";
    root.tag = "EnemyArrow";
    root.layer = BattleLayers::kEnemyArrow;
    GameObject& tip = ArrowBody::BuildShape(root, "enemyArrowRestored", -1.0f,
                                            ArrowTemplates::kArrowSortingOrder, false);
    auto& movement = root.AddComponent<EnemyArrowStateMovement>();
    movement.bloodParticleSystem = engine::Resources::Load(kBlood);
    movement.tipOfArrow = tip;
}

void Blood(GameObject& root) {
    root.name = "bloodParticle";
    // This gives 30 + 5 + 2 = 37: over the arrows at 35 and their flames at 36, yet still under
    // the shield at 40.
    ArrowEffects::BuildBlood(root, ArrowTemplates::kArrowSortingOrder + 2);
}

// Indexed by the numeric value of EnemyType, so the order here must follow the enum. A new kind
// needs its name added at the matching place.
constexpr std::array<std::string_view, 6> kEnemyKinds{"Green",     "Yellow",  "Red",
                                                      "Janissary", "Bogatyr", "Templar"};

} // namespace

std::string ArrowTemplates::EnemyArrowPath(EnemyType type) {
    // The at() call throws std::out_of_range for a type whose value is beyond the table. Index 2,
    // for example, gives "Single/enemyArrowRed".
    return "Single/enemyArrow" + std::string(kEnemyKinds.at(static_cast<size_t>(type)));
}

void ArrowTemplates::Register() {
    engine::Resources::Register(std::string(kBlood), Blood);
    engine::Resources::Register("Single/arrowNormal", [](GameObject& root) {
        PlayerArrow(root, "arrowNormal", "arrowNormal", ArrowType::Standard);
    });
    engine::Resources::Register("Single/arrowFlamedFrame", [](GameObject& root) {
        PlayerArrow(root, "arrowFlamedFrame", "arrowFlamed", ArrowType::Flamed);
    });
    engine::Resources::Register("Single/arrowStrongFrame", [](GameObject& root) {
        PlayerArrow(root, "arrowStrongFrame", "arrowStrong", ArrowType::Strong);
    });
    for (const std::string_view kind : kEnemyKinds) {
        // The lambda captures this string by value, because the local one is gone after each pass
        // of the loop while the builder lives on.
        const std::string sprite = "enemyArrow" + std::string(kind);
        engine::Resources::Register("Single/" + sprite,
                                    [sprite](GameObject& root) { EnemyArrow(root, sprite); });
    }
    engine::Resources::Register("Single/enemyArrowStatePrefab", RestoredEnemyArrow);
}
