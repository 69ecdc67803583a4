#include "online/templates/OnlineTemplates.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "online/LocalAnimation.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "online/MultiSerializerScript.hpp"
#include "platform/engine/Template.hpp"
#include "platform/realtime/NetworkView.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

int Order(std::string_view part) {
    return FigureRig::Get().Order(part, OnlineTemplates::kFigureOrder);
}

int ArmOrder(std::string_view kind) {
    return OnlineTemplates::kFigureOrder + FigureRig::Get().KindOf(kind).armOrder;
}

// The opponent's side is the player's look, mirrored.
void Mirror(GameObject& root) {
    for (auto* sr : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->flipX = !sr->flipX;
}

// The glow of a strong arrow: the arrow's picture again, larger and pale blue, behind it.
void Glow(GameObject& arrow, std::string_view sprite, int order) {
    GameObject& glow = FigureParts::Picture(arrow, "strongAnim", sprite, {}, order - 1);
    glow.transform().SetLocalScale({1.12f, 1.6f, 1.0f});
    if (auto* sr = glow.GetComponent<engine::SpriteRenderer>())
        sr->color = {0.6f, 0.85f, 1.0f, 0.55f};
    glow.SetActive(false);
}

void NockedArrow(GameObject& bow, std::string name, float spot, int order) {
    GameObject& arrow = FigureParts::Picture(bow, std::move(name), "battle/arrow_Standard",
                                             {spot, 0.0f, 0.0f}, order);
    ArrowEffects::AddFlames(arrow, {0.42f, 0.0f, 0.0f}, order + 1).SetActive(false);
    Glow(arrow, "battle/arrow_Standard", order);
}

// A bow in a pull state. The player's carries the drawing arm and the nocked "Arrow"; the
// opponent's, facing left, its nocked "arrow".
void Bow(GameObject& root, std::string_view kind, int state) {
    const FigureRig& rig = FigureRig::Get();
    const FigureRig::BowPose& pose = rig.Pose("pull" + std::to_string(state));
    const bool enemy = kind == "enemy";
    root.name = enemy ? "_EnemyBowMulti" : "PlayerBowMulti";
    root.tag = enemy ? "EnemyBow" : "PlayerBow";
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/bow_Standard_" + pose.look);
    sr.sortingOrder = Order("bow");
    FigureParts::Body(root, rig.KindOf(kind).mass.at("bow"));
    if (enemy) {
        NockedArrow(root, "arrow", -pose.arrowSpot, Order("bowArrow"));
        Mirror(root);
        return;
    }
    NockedArrow(root, "Arrow", pose.arrowSpot, Order("bowArrow"));
    FigureParts::Limb(root, "upperArmRight", "battle/player_upperArm", {}, pose.elbow,
                      rig.LimbLength("upperArm"), ArmOrder(kind));
    FigureParts::Limb(root, "lowerArmRight", "battle/player_lowerArm", pose.elbow, pose.hand,
                      rig.LimbLength("lowerArm"), ArmOrder(kind) + 1);
    FigureParts::Picture(root, "handRight", "battle/player_hand", Vector3{pose.hand},
                         ArmOrder(kind) + 1);
}

std::string Art(std::string_view part) {
    if (part == "helmet") return "battle/helmet_Standard";
    return "battle/player_" + std::string(part);
}

// A duel figure wearing the Standard set, standing on its platform, with its bow in pull
// state 1; "Player" faces right, "Enemy" faces left.
void Figure(GameObject& root, std::string_view kind) {
    const bool enemy = kind == "enemy";
    root.name = enemy ? "Enemy" : "Player";
    root.tag = enemy ? "Enemy" : "Player";
    const FigureBuilder::Figure figure =
        FigureBuilder::Build(root, kind, Art, OnlineTemplates::kFigureOrder, true);
    FigureBuilder::AtSpot(figure, root, kind, "armor", "armor", "battle/armor_Standard",
                          Order("armor"));
    FigureBuilder::AtSpot(figure, root, kind, "quiver", "sadak", "battle/quiver_Standard",
                          Order("quiver"));
    GameObject& stand = FigureBuilder::AtSpot(figure, root, kind, "stand", "platform",
                                              "battle/platform", Order("stand"));
    stand.tag = "Platform";
    if (enemy) Mirror(root);
    const auto& bows = enemy ? OnlineTemplates::kEnemyBows : OnlineTemplates::kPlayerBows;
    if (const engine::Template* t = engine::Resources::Load(bows[0])) {
        GameObject& bow = engine::Instantiate(*t, &root.transform());
        bow.transform().SetLocalPosition(FigureRig::Get().KindOf(kind).bow);
    }
}

// A networked arrow: unseen until it is thrown (its behaviour comes with the arrow's flight).
void Arrow(GameObject& root, int kind) {
    root.name = std::string(OnlineTemplates::kArrows[static_cast<std::size_t>(kind)]);
    root.tag = "Arrow";
    root.AddComponent<engine::NetworkView>();
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/arrow_Standard");
    sr.sortingOrder = Order("bowArrow");
    sr.color.a = 0.0f;
}

void StartArrow(GameObject& root) {
    root.name = "playerArrowStart";
    const FigureRig& rig = FigureRig::Get();
    const Vector3 top = rig.SpotOf("quiverTop").at;
    root.AddComponent<LocalAnimation>().offset = {top.x, top.y, 0.0f};
    FigureParts::Picture(root, "arrow", "battle/arrow_Standard", {}, Order("bowArrow"), 100.0f);
    FigureParts::Picture(root, "hand", "battle/player_hand", {}, ArmOrder("player") + 1);
}

} // namespace

void OnlineTemplates::Register() {
    using engine::Resources;
    Resources::Register(std::string(MultiGameContPhoton::kSerializerTemplate),
                        [](GameObject& root) {
                            root.name = std::string(MultiGameContPhoton::kSerializerTemplate);
                            root.AddComponent<engine::NetworkView>();
                            root.AddComponent<MultiSerializerScript>();
                        });
    for (int kind = 0; kind < static_cast<int>(kArrows.size()); ++kind)
        Resources::Register(std::string(kArrows[static_cast<std::size_t>(kind)]),
                            [kind](GameObject& root) { Arrow(root, kind); });
    for (int state = 1; state <= 4; ++state) {
        const auto i = static_cast<std::size_t>(state - 1);
        Resources::Register(std::string(kPlayerBows[i]),
                            [state](GameObject& root) { Bow(root, "player", state); });
        Resources::Register(std::string(kEnemyBows[i]),
                            [state](GameObject& root) { Bow(root, "enemy", state); });
    }
    Resources::Register(std::string(kPlayer), [](GameObject& root) { Figure(root, "player"); });
    Resources::Register(std::string(kEnemy), [](GameObject& root) { Figure(root, "enemy"); });
    Resources::Register(std::string(kStartArrow), StartArrow);
}
