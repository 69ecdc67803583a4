/*
 * Builds the duel's objects in code: Register files a builder under a template name, and the
 * builder fills the root object it is given with components and child pictures. Player and enemy
 * figures share one builder, as do the two sides' bows, while flying arrows of both sides share
 * BuildArrowBody; the side turns pictures and offsets round. Templates also refer to one another
 * by name: a figure loads its first bow and the bot its arrows while being built, so those names
 * must be registered by then. Sorting orders start from kFigureOrder, so separately built bows and
 * arrows layer correctly with the figures.
 */
#include "online/templates/OnlineTemplates.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "archery/Trajectory.hpp"
#include "core/ItemTypes.hpp"
#include "core/SoundController.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/BotArrowMovement.hpp"
#include "online/BotController.hpp"
#include "online/LastShotPartScriptPhoton.hpp"
#include "online/LocalAnimation.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "online/MultiSerializerScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

// Asks the rig for the part's order on the figures' base of 10, so a bow or arrow built on its own
// root still sorts among the figure's parts.
int Order(std::string_view part) {
    return FigureRig::Get().Order(part, OnlineTemplates::kFigureOrder);
}

// Counts from the same base as Order: with an armOrder of 5 the upper arm draws at 15, and the
// forearm and hand, one higher, at 16.
int ArmOrder(std::string_view kind) {
    return OnlineTemplates::kFigureOrder + FigureRig::Get().KindOf(kind).armOrder;
}

// Sets both effects on each call, so a normal arrow ends with neither showing. A child that is
// missing is passed over.
void ShowKind(GameObject& arrow, int kind) {
    if (engine::Transform* fire = arrow.transform().Find("fireAnim"))
        fire->gameObject().SetActive(kind == static_cast<int>(ArrowType::Flamed));
    if (engine::Transform* glow = arrow.transform().Find("strongAnim"))
        glow->gameObject().SetActive(kind == static_cast<int>(ArrowType::Strong));
}

// The opponent's side is the player's look, mirrored.
void Mirror(GameObject& root) {
    // Toggles the flip instead of setting it, so a second call undoes the first. Pictures turn in
    // place; positions are left alone and have to be negated by the caller.
    for (auto* sr : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->flipX = !sr->flipX;
}

// The streak of parted air behind a strong arrow.
void Glow(GameObject& arrow, float side, int order) {
    // The offset lies opposite the tip: x is -0.6 for side 1 and 0.6 for side -1. It draws one
    // order behind the shaft and stays hidden until ShowKind turns it on.
    FigureParts::Picture(arrow, "strongAnim", "strongGlow", {-0.6f * side, 0.0f, 0.0f}, order - 1)
        .SetActive(false);
}

// The body and trigger of an arrow whose tip points along +x (side 1) or -x (side -1); the
// trigger covers the front of the shaft.
void BuildArrowBody(GameObject& root, std::string_view sprite, float side) {
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.sortingOrder = Order("bowArrow");
    sr.flipX = side < 0.0f;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic body ignores gravity and forces, so the flight has to come from the movement
    // component that Arrow or BotArrow adds.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetMass(Trajectory::kArrowMass);
    auto& trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    // With the offset below, the trigger spans x from 0.2 to 0.5 for side 1 and from -0.5 to -0.2
    // for side -1.
    trigger.SetSize({0.3f, 0.08f});
    trigger.SetOffset({0.35f * side, 0.0f});
    ArrowEffects::AddFlames(root, {0.36f * side, 0.0f, 0.0f}, Order("bowArrow") + 1)
        .SetActive(false);
    Glow(root, side, Order("bowArrow"));
}

// Places the arrow at spot along the bow's x axis, with flames one order in front and the streak
// one behind, both hidden at first.
void NockedArrow(GameObject& bow, std::string name, float spot, int order) {
    GameObject& arrow = FigureParts::Picture(bow, std::move(name), "battle/arrow_Standard",
                                             {spot, 0.0f, 0.0f}, order);
    ArrowEffects::AddFlames(arrow, {0.42f, 0.0f, 0.0f}, order + 1).SetActive(false);
    Glow(arrow, 1.0f, order);
}

// A bow in a pull state. The player's carries the drawing arm and the nocked "Arrow"; the
// opponent's, facing left, its nocked "arrow".
void Bow(GameObject& root, std::string_view kind, int state) {
    const FigureRig& rig = FigureRig::Get();
    // The state number completes the pose's name, so state 3 reads "pull3"; the pose's look then
    // completes the bow's sprite name.
    const FigureRig::BowPose& pose = rig.Pose("pull" + std::to_string(state));
    const bool enemy = kind == "enemy";
    root.name = enemy ? "_EnemyBowMulti" : "PlayerBowMulti";
    root.tag = enemy ? "EnemyBow" : "PlayerBow";
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/bow_Standard_" + pose.look);
    sr.sortingOrder = Order("bow");
    FigureParts::Body(root, rig.KindOf(kind).mass.at("bow"));
    if (enemy) {
        // The rig's spot is for a bow facing right. Mirror flips the picture without moving it, so
        // the position is negated here: a spot of 0.2 becomes -0.2.
        NockedArrow(root, "arrow", -pose.arrowSpot, Order("bowArrow"));
        Mirror(root);
        return;
    }
    NockedArrow(root, "Arrow", pose.arrowSpot, Order("bowArrow"));
    // The arm is a chain from the bow's origin to the elbow and on to the hand. Both limbs must
    // use the same elbow point or the arm comes apart.
    FigureParts::Limb(root, "upperArmRight", "battle/player_upperArm", {}, pose.elbow,
                      rig.LimbLength("upperArm"), ArmOrder(kind));
    FigureParts::Limb(root, "lowerArmRight", "battle/player_lowerArm", pose.elbow, pose.hand,
                      rig.LimbLength("lowerArm"), ArmOrder(kind) + 1);
    FigureParts::Picture(root, "handRight", "battle/player_hand", Vector3{pose.hand},
                         ArmOrder(kind) + 1);
}

// A duel figure wearing the Standard set, standing on its platform, with its bow in pull
// state 1; "Player" faces right, "Enemy" faces left.
void Figure(GameObject& root, std::string_view kind) {
    const bool enemy = kind == "enemy";
    root.name = enemy ? "Enemy" : "Player";
    root.tag = enemy ? "Enemy" : "Player";
    const FigureBuilder::Figure figure = FigureBuilder::Build(root, kind, FigureBuilder::PlayerArt,
                                                              OnlineTemplates::kFigureOrder, true);
    FigureBuilder::AtSpot(figure, root, kind, "armor", "armor", "battle/armor_Standard",
                          Order("armor"));
    FigureBuilder::AtSpot(figure, root, kind, "quiver", "sadak", "battle/quiver_Standard",
                          Order("quiver"));
    GameObject& stand = FigureBuilder::AtSpot(figure, root, kind, "stand", "platform",
                                              "battle/platform", Order("stand"));
    stand.tag = "Platform";
    figure.legs->tag = "Leg";
    for (GameObject* part : {figure.body, figure.legs, figure.head})
        part->AddComponent<LastShotPartScriptPhoton>();
    // Must come before the bow is added: the enemy's bow template has already mirrored itself, and
    // a second flip would turn it back.
    if (enemy) Mirror(root);
    const auto& bows = enemy ? OnlineTemplates::kEnemyBows : OnlineTemplates::kPlayerBows;
    // Index 0 is pull state 1. If the template cannot be loaded, the figure is left without a bow.
    if (const engine::Template* t = engine::Resources::Load(bows[0])) {
        GameObject& bow = engine::Instantiate(*t, &root.transform());
        bow.transform().SetLocalPosition(FigureRig::Get().KindOf(kind).bow);
    }
}

// Indexed by the same kind as kArrows and kBotArrows, and ShowKind compares that kind with
// ArrowType. The lists and the enum's values must therefore keep one order.
constexpr std::array<std::string_view, 3> kArrowSprites = {"arrowNormal", "arrowFlamed",
                                                           "arrowStrong"};

// The crackle of a burning arrow, from its flames.
void Crackle(GameObject& arrow) {
    engine::Transform* fire = arrow.transform().Find("fireAnim");
    if (!fire) return;
    auto& crackle = fire->gameObject().AddComponent<engine::AudioSource>();
    // Without a sound controller at build time the source is still added, but has no clip.
    if (const SoundController* sound = SoundController::instance())
        crackle.clip = sound->arrowFireSound;
    crackle.loop = true;
    crackle.playOnAwake = true;
    crackle.SetVolume(0.4f);
}

// A networked arrow; its flames (with their crackle) or streak show with its kind.
void Arrow(GameObject& root, int kind) {
    root.name = std::string(OnlineTemplates::kArrows[static_cast<std::size_t>(kind)]);
    root.tag = "Arrow";
    root.AddComponent<engine::NetworkView>();
    BuildArrowBody(root, kArrowSprites[static_cast<std::size_t>(kind)], 1.0f);
    // Runs while the flames are still hidden, so the looping source is fully set up before
    // ShowKind activates its object.
    if (kind == static_cast<int>(ArrowType::Flamed)) Crackle(root);
    ShowKind(root, kind);
    root.AddComponent<ArrowMovementPhoton>();
}

// The bot's arrow, flying left.
void BotArrow(GameObject& root, int kind) {
    // Unlike Arrow, this adds no NetworkView and no crackle; side -1 points the tip, trigger and
    // effects to the left.
    root.name = std::string(OnlineTemplates::kBotArrows[static_cast<std::size_t>(kind)]);
    root.tag = "EnemyArrow";
    BuildArrowBody(root, kArrowSprites[static_cast<std::size_t>(kind)], -1.0f);
    ShowKind(root, kind);
    root.AddComponent<BotArrowMovement>();
}

void Bot(GameObject& root) {
    root.name = "BotController";
    auto& bot = root.AddComponent<BotController>();
    // The arrows are looked up when the bot is built, not when its template is registered.
    bot.botArrowNormal = engine::Resources::Load(OnlineTemplates::kBotArrows[0]);
    bot.botArrowFlamed = engine::Resources::Load(OnlineTemplates::kBotArrows[1]);
    bot.botArrowStrong = engine::Resources::Load(OnlineTemplates::kBotArrows[2]);
}

void StartArrow(GameObject& root) {
    root.name = "playerArrowStart";
    const FigureRig& rig = FigureRig::Get();
    const Vector3 top = rig.SpotOf("quiverTop").at;
    // Takes x and y of the quiver's top from the rig and drops its depth.
    root.AddComponent<LocalAnimation>().offset = {top.x, top.y, 0.0f};
    FigureParts::Picture(root, "arrow", "battle/arrow_Standard", {}, Order("bowArrow"), 100.0f);
    FigureParts::Picture(root, "hand", "battle/player_hand", {}, ArmOrder("player") + 1);
}

} // namespace

// Has to run before anything loads these templates by name.
void OnlineTemplates::Register() {
    using engine::Resources;
    Resources::Register(std::string(MultiGameContPhoton::kSerializerTemplate),
                        [](GameObject& root) {
                            root.name = std::string(MultiGameContPhoton::kSerializerTemplate);
                            root.AddComponent<engine::NetworkView>();
                            root.AddComponent<MultiSerializerScript>();
                        });
    // The builders run after this loop has moved on, so they capture kind by value; the loops
    // below do the same.
    for (int kind = 0; kind < static_cast<int>(kArrows.size()); ++kind)
        Resources::Register(std::string(kArrows[static_cast<std::size_t>(kind)]),
                            [kind](GameObject& root) { Arrow(root, kind); });
    for (int state = 1; state <= 4; ++state) {
        // States count from 1 and the arrays from 0: state 4 is registered under kPlayerBows[3],
        // "Multi/PlayerBow4".
        const auto i = static_cast<std::size_t>(state - 1);
        Resources::Register(std::string(kPlayerBows[i]),
                            [state](GameObject& root) { Bow(root, "player", state); });
        Resources::Register(std::string(kEnemyBows[i]),
                            [state](GameObject& root) { Bow(root, "enemy", state); });
    }
    Resources::Register(std::string(kPlayer), [](GameObject& root) { Figure(root, "player"); });
    Resources::Register(std::string(kEnemy), [](GameObject& root) { Figure(root, "enemy"); });
    Resources::Register(std::string(kStartArrow), StartArrow);
    for (int kind = 0; kind < static_cast<int>(kBotArrows.size()); ++kind)
        Resources::Register(std::string(kBotArrows[static_cast<std::size_t>(kind)]),
                            [kind](GameObject& root) { BotArrow(root, kind); });
    Resources::Register(std::string(kBot), Bot);
}
