/*
 * Registers builders for the flying creatures, the boss dragon and its fireball under resource
 * paths, from which the scenes load them as templates. Bat, raven and small dragon share one
 * builder that reads a Creature record; the small dragon also gets a fire state and a breath
 * object. The boss has a builder of its own, made of trigger zones and points that follow the
 * bones of its armature. The animator states, triggers and child names set here are what the
 * behaviour components work with, so they must change together.
 */
#include "battle/templates/CreatureTemplates.hpp"

#include "archery/FigureParts.hpp"
#include "battle/creatures/BatBehaviour.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "battle/creatures/DragonBodyCollide.hpp"
#include "battle/creatures/DragonFlameMovement.hpp"
#include "battle/creatures/DragonNeckCollide.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "battle/templates/CoinPopParts.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/BoneFollower.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteSheetAnimation.hpp"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector2;

namespace {

// Creatures fly in front of the field and its figures.
constexpr int kCreatureOrder = BattleLayout::kGift + 5;
constexpr int kWingFrames = 6;
// Used as frames per second, not whole beats: one pass through the 6 wing frames takes 6 / 12 =
// 0.5 s.
constexpr float kWingBeatsPerSecond = 12.0f;

// What differs between the kinds of flying creature. isDragon adds the fire state and the breath,
// and is passed on to BatBehaviour; popHeight is how far above the centre the coin text appears.
struct Creature {
    const char* name;
    const char* art; // assets/sprites/creatures/<art>_<frame>.svg and <art>_dead.svg
    bool isDragon;
    std::vector<Vector2> outline; // the trigger, in local units
    float popHeight;
};

const Creature kBat{"Bat",
                    "bat",
                    false,
                    {{-0.3f, -0.15f}, {0.25f, -0.2f}, {0.35f, 0.1f}, {0.0f, 0.3f}, {-0.35f, 0.1f}},
                    0.5f};
const Creature kRaven{
    "Raven",
    "raven",
    false,
    {{-0.55f, -0.05f}, {0.1f, -0.25f}, {0.5f, -0.05f}, {0.2f, 0.3f}, {-0.3f, 0.25f}},
    0.5f};
const Creature kSmallDragon{
    "Dragon",
    "dragon",
    true,
    {{-0.8f, 0.0f}, {-0.2f, -0.25f}, {0.8f, -0.05f}, {0.3f, 0.35f}, {-0.6f, 0.3f}},
    0.6f};

// Lists the wing frames beats times over, so a state that does not loop can still last several
// beats. Frames("dragon", 2) gives dragon_0 to dragon_5 twice, 12 names.
engine::SpriteSheet Frames(const char* art, int beats) {
    std::vector<std::string> names;
    for (int b = 0; b < beats; ++b)
        for (int i = 0; i < kWingFrames; ++i)
            names.push_back(std::string("creatures/") + art + "_" + std::to_string(i));
    return engine::SpriteSheet::Sequence(names);
}

// The small dragon's breath from its jaws down ahead of it, onto what it flies over; hidden but
// while the animator plays "fire".
void Fire(GameObject& dragon) {
    constexpr Vector2 kJaws{-0.8f, 0.05f};
    constexpr float kDown = 55.0f; // degrees below the horizon
    constexpr float kHalfLength = 1.05f;
    GameObject& fire = GameObject::Create("fire", &dragon.transform());
    fire.tag = "DragonFire";
    const float a = kDown * engine::Mathf::Deg2Rad;
    // The position is the flame's centre, half a length from the jaws along the breath: -0.8 -
    // 1.05 * cos 55 = -1.40 and 0.05 - 1.05 * sin 55 = -0.81. The turn by 55 degrees then brings
    // the picture's right end back to the jaws and points its left end down ahead. The trigger's
    // length of 2.1 is twice kHalfLength; change them together.
    fire.transform().SetLocalPosition({kJaws.x - kHalfLength * engine::Mathf::Cos(a),
                                       kJaws.y - kHalfLength * engine::Mathf::Sin(a), 0.0f});
    fire.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, kDown));
    auto& sprite = fire.AddComponent<engine::SpriteRenderer>();
    sprite.sortingOrder = kCreatureOrder + 1;
    auto& flicker = fire.AddComponent<engine::SpriteSheetAnimation>();
    flicker.sheet = engine::SpriteSheet::Sequence(
        {"creatures/fire_0", "creatures/fire_1", "creatures/fire_2", "creatures/fire_3"});
    flicker.framesPerSecond = 14.0f;
    FigureParts::Body(fire, 0.1f);
    FigureParts::BoxTrigger(fire, {2.1f, 0.5f});
    fire.SetActive(false);
}

void FlyingCreature(GameObject& root, const Creature& kind) {
    root.name = kind.name;
    // The raven and the small dragon carry this tag too, so it marks a flying creature in general;
    // BatBehaviour::isDragon tells the dragon apart.
    root.tag = "Bat";
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.sortingOrder = kCreatureOrder;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState({.name = BatBehaviour::kFlyingState,
                       .frames = Frames(kind.art, 1),
                       .framesPerSecond = kWingBeatsPerSecond});
    animator.AddState({.name = "dead",
                       .frames = engine::SpriteSheet::Sequence(
                           {std::string("creatures/") + kind.art + "_dead"})});
    // Names no state to start from, unlike the fire transition below, which leaves the flying
    // state: a dead creature has no way into a burst. It follows the bool "dead", not a trigger.
    animator.AddTransition({.from = {}, .to = "dead", .trigger = {}, .boolName = "dead"});
    if (kind.isDragon) {
        // A burst lasts two wing beats.
        animator.AddState({.name = "fire",
                           .frames = Frames(kind.art, 2),
                           .framesPerSecond = kWingBeatsPerSecond,
                           .loop = false,
                           .next = BatBehaviour::kFlyingState,
                           .showWhileIn = {"fire"}});
        animator.AddTransition(
            {.from = BatBehaviour::kFlyingState, .to = "fire", .trigger = "fire", .boolName = {}});
        // The child must be called "fire", the name that showWhileIn lists. Twelve frames at 12
        // per second keep it, and its trigger, active for 1 s a burst.
        Fire(root);
    }
    FigureParts::Body(root, 0.3f);
    FigureParts::PolygonTrigger(root, kind.outline);
    root.AddComponent<engine::AudioSource>();
    CoinPopParts::Add(root, {0.0f, kind.popHeight, 0.0f});
    auto& bat = root.AddComponent<BatBehaviour>();
    bat.isDragon = kind.isDragon;
    bat.animator = animator;
}

// A zone of the boss dragon that rides on a bone of its armature.
GameObject& Zone(GameObject& dragon, const char* name, const char* bone, engine::Vector3 offset,
                 Vector2 size) {
    // The zone has its own body and trigger and moves with its bone, so hits on the neck and on
    // the body reach different components. The caller adds the component that handles them to the
    // returned object.
    GameObject& zone = GameObject::Create(name, &dragon.transform());
    auto& follower = zone.AddComponent<engine::BoneFollower>();
    follower.bone = bone;
    follower.offset = offset;
    FigureParts::Body(zone, 1.0f);
    FigureParts::BoxTrigger(zone, size);
    return zone;
}

// A point between the jaws, riding on the head.
GameObject& JawPoint(GameObject& dragon, const char* name, engine::Vector3 offset) {
    GameObject& point = GameObject::Create(name, &dragon.transform());
    auto& follower = point.AddComponent<engine::BoneFollower>();
    follower.bone = "head";
    follower.offset = offset;
    // The point moves with the head but does not turn with it.
    follower.followRotation = false;
    return point;
}

void BossDragon(GameObject& root) {
    root.name = "Dragon1";
    root.tag = "Enemy";
    // Its place puts the health bar (0.5, 3) above it over the raised wings.
    root.transform().SetPosition({4.0f, -0.2f, 0.0f});
    auto& animator = root.AddComponent<engine::Animator>();
    // Each clip name serves as the state and as the trigger that leads to it, so setting the
    // trigger "B-D" plays "B-D". No transition names a starting state: the order of the clips is
    // not kept here and is up to the code that sets the triggers.
    for (const char* clip : {"A-B", "B", "B-D", "D", "D-A", "A-C", "C", "B-E", "E"}) {
        animator.AddState({.name = clip});
        animator.AddTransition({.from = {}, .to = clip, .trigger = clip, .boolName = {}});
    }
    Zone(root, "neck", "neck", {-0.05f, 1.2f, 0.0f}, {0.8f, 2.3f})
        .AddComponent<DragonNeckCollide>();
    Zone(root, "body", "body", {0.0f, 0.0f, 0.0f}, {3.5f, 1.8f}).AddComponent<DragonBodyCollide>();
    CoinPopParts::Add(root, {0.0f, 0.5f, 0.0f}, 0.5f);

    auto& dragon = root.AddComponent<DragonBehaviour>();
    // Looked up when this builder runs. The flame is registered after the boss, so the boss must
    // not be built before Register has finished.
    dragon.flamePrefab = engine::Resources::Load("Single/DragonFlame");
    dragon.healthSliderPrefab = engine::Resources::Load("Single/EnemyHealthSlider");
    dragon.flameStartPoint = JawPoint(root, "flameStartPoint", {-1.6f, -0.25f, 0.0f});
    dragon.mouth = JawPoint(root, "mouth", {-1.4f, -0.2f, 0.0f});
    dragon.animator = animator;
}

void Fireball(GameObject& root) {
    root.name = "DragonFlame";
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("creatures/fireball");
    // Order 37, in front of the creatures at 35 and the small dragon's breath at 36, but behind a
    // raised shield at 40.
    sprite.sortingOrder = kCreatureOrder + 2;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(0.7f);
    // Without gravity the ball keeps to a straight line unless its movement component bends it,
    // and as a trigger it reports contacts without pushing what it meets.
    body.SetGravityScale(0.0f);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.3f);
    collider.SetIsTrigger(true);
    root.AddComponent<DragonFlameMovement>();
}

} // namespace

// The builders refer to the kinds above, which live as long as the program. Mind the similar
// paths: "Single/Dragon" is the small flying dragon, "Single/Dragon1" the boss.
void CreatureTemplates::Register() {
    using engine::Resources;
    Resources::Register("Single/Bat", [](GameObject& root) { FlyingCreature(root, kBat); });
    Resources::Register("Single/Raven", [](GameObject& root) { FlyingCreature(root, kRaven); });
    Resources::Register("Single/Dragon",
                        [](GameObject& root) { FlyingCreature(root, kSmallDragon); });
    Resources::Register("Single/Dragon1", BossDragon);
    Resources::Register("Single/DragonFlame", Fireball);
}
