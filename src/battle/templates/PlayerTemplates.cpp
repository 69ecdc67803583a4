/*
 * Registers the player's figure, the bow in each of its poses and the object used for drawing an
 * arrow from the quiver. The figure and the bow are separate templates, placed to fit each other
 * through BattleLayout and the rig. One builder makes every bow: a named pose supplies the angle,
 * the picture, the arrow's spot and the places of elbow and hand. The drawing arm is part of the
 * bow, so each pose brings its own arm.
 */
#include "battle/templates/PlayerTemplates.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "archery/QuiverDraw.hpp"
#include "battle/player/PlayerHitTarget.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "core/SoundController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

#include <string>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts the rig's order from the same base as the figure, so bow and body parts interleave
// correctly though they are separate objects.
int Order(std::string_view part) {
    return FigureRig::Get().Order(part, BattleLayout::kFigure);
}

int ArmOrder() {
    return BattleLayout::kFigure + FigureRig::Get().KindOf("player").armOrder;
}

void Flames(GameObject& arrow) {
    // Two steps above the upper arm and one above the lower arm and hand, so the flames are drawn
    // over the whole arm.
    GameObject& fire = ArrowEffects::AddFlames(arrow, {0.42f, 0.0f, 0.0f}, ArmOrder() + 2);
    auto& crackle = fire.AddComponent<engine::AudioSource>();
    // There may be no sound controller when the bow is built; the source is then set up without a
    // clip.
    if (const SoundController* sound = SoundController::instance())
        crackle.clip = sound->arrowFireSound;
    crackle.loop = true;
    crackle.playOnAwake = true;
    crackle.SetVolume(0.4f);
}

// A cloud of short-lived sparks around the nocked arrow, inactive until shown. At 25 sparks a
// second living at most 0.45 seconds, about eleven exist at once.
void Glow(GameObject& arrow) {
    GameObject& glow = GameObject::Create("strongAnim", &arrow.transform());
    auto& sparks = glow.AddComponent<engine::ParticleSystem>();
    sparks.loop = true;
    sparks.rateOverTime = 25.0f;
    sparks.startLifetime = {0.25f, 0.45f};
    sparks.startSpeed = {0.1f, 0.35f};
    sparks.startSize = {0.05f, 0.1f};
    // Sparks shrink to 0.3 of their size, so one of 0.1 ends at 0.03, while the colour keys fade
    // them out over their life.
    sparks.endSizeFactor = 0.3f;
    sparks.shapeRadius = 0.3f;
    sparks.startColor = {0.7f, 0.9f, 1.0f, 1.0f};
    sparks.colorOverLifetime.SetKeys({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    sparks.sortingOrder = ArmOrder() + 2;
    glow.SetActive(false);
}

const FigureRig::Kind& PlayerKind() {
    return FigureRig::Get().KindOf("player");
}

// The pose name must exist in the rig. Arrow, arm and hand are children in the bow's local space,
// so they turn with its angle.
void Bow(GameObject& root, std::string_view poseName) {
    const FigureRig& rig = FigureRig::Get();
    const FigureRig::BowPose& pose = rig.Pose(poseName);
    root.name = "PlayerBow";
    root.tag = "PlayerBow";
    root.transform().SetPosition(BattleLayout::PlayerBowPivot());
    root.transform().SetEulerAngles({0.0f, 0.0f, pose.degrees});
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/bow_Standard_" + pose.look);
    sr.sortingOrder = Order("bow");
    FigureParts::Body(root, PlayerKind().mass.at("bow"));

    GameObject& arrow = FigureParts::Picture(root, "Arrow", "battle/arrow_Standard",
                                             {pose.arrowSpot, 0.0f, 0.0f}, Order("bowArrow"));
    Flames(arrow);
    Glow(arrow);

    // The upper arm starts at the bow's origin, which is the shoulder, and ends at the elbow where
    // the lower arm begins. Using pose.elbow for both keeps the joint closed.
    FigureParts::Limb(root, "upperArmRight", "battle/player_upperArm", {}, pose.elbow,
                      rig.LimbLength("upperArm"), ArmOrder());
    // One step above the upper arm, so the forearm overlaps it at the elbow.
    FigureParts::Limb(root, "lowerArmRight", "battle/player_lowerArm", pose.elbow, pose.hand,
                      rig.LimbLength("lowerArm"), ArmOrder() + 1);
    FigureParts::Picture(root, "handRight", "battle/player_hand", Vector3{pose.hand},
                         ArmOrder() + 1);
}

void Player(GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    root.transform().SetPosition(BattleLayout::kPlayerRoot);
    root.AddComponent<PlayerHitTarget>();

    FigureBuilder::BuildPlayer(root, BattleLayout::kFigure);

    FigureParts::LocalizedLabel(root, "headshotText", "HEADSHOT", {0.2f, 1.75f, 0.0f}, 0.42f,
                                {1.0f, 0.3f, 0.25f, 1.0f}, BattleLayout::kWorldText)
        .gameObject()
        .SetActive(false);
}

// The arrow and hand are children of one object, so moving the root carries both. The script also
// receives the quiver's top as a value of its own, since the root's position may change.
void QuiverDrawObject(GameObject& root) {
    root.name = "playerArrowStart";
    root.transform().SetPosition(BattleLayout::PlayerQuiverTop());
    root.AddComponent<QuiverDraw>().quiverTop = BattleLayout::PlayerQuiverTop();
    FigureParts::Picture(root, "arrow", "battle/arrow_Standard", {}, Order("bowArrow"), 100.0f);
    FigureParts::Picture(root, "hand", "battle/player_hand", {}, ArmOrder() + 1);
}

} // namespace

void PlayerTemplates::Register() {
    using engine::Resources;
    Resources::Register("Single/Player", Player);
    // The four pull templates differ only in the pose they name; a draw of the bow can be shown by
    // swapping one for the next.
    Resources::Register("Single/PlayerBow", [](GameObject& root) { Bow(root, "pull1"); });
    Resources::Register("Single/PlayerBow2", [](GameObject& root) { Bow(root, "pull2"); });
    Resources::Register("Single/PlayerBow3", [](GameObject& root) { Bow(root, "pull3"); });
    Resources::Register("Single/PlayerBow4", [](GameObject& root) { Bow(root, "pull4"); });
    Resources::Register("Single/PlayerBowShieldActive",
                        [](GameObject& root) { Bow(root, "shield"); });
    Resources::Register("Single/PlayerBowChukonu", [](GameObject& root) {
        Bow(root, "chukonu");
        // Bow() sets a standard bow picture from the pose, so the replacement has to come after
        // that call or it would be overwritten.
        if (auto* sr = root.GetComponent<engine::SpriteRenderer>())
            sr->SetSprite("battle/bow_Chukonu_1");
    });
    Resources::Register("Single/playerArrowStart", QuiverDrawObject);
}
