#include "battle/templates/PlayerTemplates.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/BodyScript.hpp"
#include "archery/HeadScript.hpp"
#include "archery/HelmetScript.hpp"
#include "archery/LegScript.hpp"
#include "battle/PlayerHitTarget.hpp"
#include "battle/QuiverDraw.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "battle/templates/FigureParts.hpp"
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

constexpr int kLegs = BattleLayout::kFigure;
constexpr int kQuiver = kLegs - 1;
constexpr int kBody = kLegs + 1;
constexpr int kArmor = kLegs + 2;
constexpr int kHead = kLegs + 3;
constexpr int kHelmet = kLegs + 4;
constexpr int kBow = kLegs + 6;
constexpr int kBowArrow = kLegs + 7;
constexpr int kArm = kLegs + 8;

// A pose of the bow: where the drawing hand holds the string (bow frame, shoulder at the
// origin, aim along +x), where its elbow is, and the turn of the whole bow.
struct BowPose {
    std::string_view look;
    Vector2 hand;
    Vector2 elbow;
    float degrees = 0.0f;
    float arrowSpot = 0.0f;
};

void Flames(GameObject& arrow) {
    GameObject& fire = ArrowEffects::AddFlames(arrow, {0.42f, 0.0f, 0.0f}, kArm + 2);
    auto& crackle = fire.AddComponent<engine::AudioSource>();
    if (const SoundController* sound = SoundController::instance())
        crackle.clip = sound->arrowFireSound;
    crackle.loop = true;
    crackle.playOnAwake = true;
    crackle.SetVolume(0.4f);
}

void Glow(GameObject& arrow) {
    GameObject& glow = GameObject::Create("strongAnim", &arrow.transform());
    auto& sparks = glow.AddComponent<engine::ParticleSystem>();
    sparks.loop = true;
    sparks.rateOverTime = 25.0f;
    sparks.startLifetime = {0.25f, 0.45f};
    sparks.startSpeed = {0.1f, 0.35f};
    sparks.startSize = {0.05f, 0.1f};
    sparks.endSizeFactor = 0.3f;
    sparks.shapeRadius = 0.3f;
    sparks.startColor = {0.7f, 0.9f, 1.0f, 1.0f};
    sparks.colorOverLifetime.SetKeys({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    sparks.sortingOrder = kArm + 2;
    glow.SetActive(false);
}

void Bow(GameObject& root, const BowPose& pose) {
    root.name = "PlayerBow";
    root.tag = "PlayerBow";
    root.transform().SetPosition(BattleLayout::kPlayerBowPivot);
    root.transform().SetEulerAngles({0.0f, 0.0f, pose.degrees});
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/bow_Standard_" + std::string(pose.look));
    sr.sortingOrder = kBow;
    FigureParts::Body(root, 0.6f);

    GameObject& arrow = FigureParts::Picture(root, "Arrow", "battle/arrow_Standard",
                                             {pose.arrowSpot, 0.0f, 0.0f}, kBowArrow);
    Flames(arrow);
    Glow(arrow);

    FigureParts::Limb(root, "upperArmRight", "battle/player_upperArm", {}, pose.elbow, 0.3f, kArm);
    FigureParts::Limb(root, "lowerArmRight", "battle/player_lowerArm", pose.elbow, pose.hand, 0.28f,
                      kArm + 1);
    FigureParts::Picture(root, "handRight", "battle/player_hand", Vector3{pose.hand}, kArm + 1);
}

constexpr BowPose kPull1{
    "1", {0.36f, 0.0f}, {0.17f, -0.25f}, 0.0f, PlayerTemplates::kArrowSpotPull1};
constexpr BowPose kPull2{"2", {0.22f, 0.0f}, {0.06f, -0.28f}, 0.0f, 0.70f};
constexpr BowPose kPull3{"3", {0.08f, 0.0f}, {-0.1f, -0.26f}, 0.0f, 0.56f};
constexpr BowPose kPull4{"4", {-0.06f, 0.0f}, {-0.26f, -0.14f}, 0.0f, 0.42f};
constexpr BowPose kShieldPose{"4", {-0.06f, 0.0f}, {-0.26f, -0.14f}, -35.0f, 0.42f};
constexpr BowPose kChukonu{"1", {0.02f, -0.04f}, {-0.12f, -0.28f}, 0.0f, 0.45f};

// An arm hanging from the shoulder, hidden until the figure falls (the death's ragdoll).
void HiddenArm(GameObject& root, engine::Rigidbody2D& body, std::string_view side, float x) {
    const std::string s(side);
    GameObject& upper = FigureParts::Picture(root, "upperArm" + s, "battle/player_upperArm",
                                             {x, 0.57f, 0.0f}, kArm, -90.0f);
    GameObject& lower = FigureParts::Picture(root, "lowerArm" + s, "battle/player_lowerArm",
                                             {x, 0.29f, 0.0f}, kArm + 1, -90.0f);
    GameObject& hand =
        FigureParts::Picture(root, "hand" + s, "battle/player_hand", {x, 0.12f, 0.0f}, kArm + 1);
    auto& upperBody = FigureParts::Body(upper, 2.5f);
    auto& lowerBody = FigureParts::Body(lower, 2.0f);
    FigureParts::Body(hand, 1.0f);
    FigureParts::Hinge(upper, body, {-0.15f, 0.0f});
    FigureParts::Hinge(lower, upperBody, {-0.14f, 0.0f});
    FigureParts::Hinge(hand, lowerBody, {});
    for (GameObject* part : {&upper, &lower, &hand})
        part->SetActive(false);
}

void Player(GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    root.transform().SetPosition(BattleLayout::kPlayerRoot);
    root.AddComponent<PlayerHitTarget>();

    GameObject& body =
        FigureParts::Picture(root, "body1", "battle/player_body", {0.0f, 0.4f, 0.0f}, kBody);
    auto& bodyBody = FigureParts::Body(body, 15.0f);
    FigureParts::BoxTrigger(body, {0.42f, 0.8f});
    body.AddComponent<BodyScript>();
    FigureParts::Picture(body, "armor", "battle/armor_Standard", {}, kArmor);
    FigureParts::Picture(body, "quiver", "battle/quiver_Standard", {-0.24f, 0.04f, 0.0f}, kQuiver,
                         18.0f);

    GameObject& legs =
        FigureParts::Picture(root, "legs", "battle/player_legs", {0.0f, -0.48f, 0.0f}, kLegs);
    FigureParts::Body(legs, 10.0f);
    FigureParts::BoxTrigger(legs, {0.36f, 0.96f});
    legs.AddComponent<LegScript>();
    FigureParts::Hinge(legs, bodyBody, {0.0f, 0.48f});

    GameObject& head =
        FigureParts::Picture(root, "head", "battle/player_head", {0.04f, 0.8f, 0.0f}, kHead);
    FigureParts::Body(head, 7.5f);
    FigureParts::CircleTrigger(head, 0.25f, {-0.06f, 0.28f});
    head.AddComponent<HeadScript>();
    FigureParts::Hinge(head, bodyBody, {});

    GameObject& helmet = FigureParts::Picture(head, "helmet", "battle/helmet_Standard",
                                              {-0.1259998f, 0.366f, -1.0f}, kHelmet);
    helmet.tag = "Helmet";
    FigureParts::Body(helmet, 0.5f);
    FigureParts::PolygonTrigger(helmet, FigureParts::HelmetOutline(1.0f));
    helmet.AddComponent<HelmetScript>();

    HiddenArm(root, bodyBody, "Right", 0.04f);
    HiddenArm(root, bodyBody, "Left", -0.02f);

    FigureParts::LocalizedLabel(root, "headshotText", "HEADSHOT", {0.2f, 1.75f, 0.0f}, 0.42f,
                                {1.0f, 0.3f, 0.25f, 1.0f}, BattleLayout::kWorldText)
        .gameObject()
        .SetActive(false);
}

void QuiverDrawObject(GameObject& root) {
    root.name = "playerArrowStart";
    root.transform().SetPosition(BattleLayout::kQuiverTop);
    root.AddComponent<QuiverDraw>().quiverTop = BattleLayout::kQuiverTop;
    FigureParts::Picture(root, "arrow", "battle/arrow_Standard", {}, kBowArrow, 100.0f);
    FigureParts::Picture(root, "hand", "battle/player_hand", {}, kArm + 1);
}

} // namespace

void PlayerTemplates::Register() {
    using engine::Resources;
    Resources::Register("Single/Player", Player);
    Resources::Register("Single/PlayerBow", [](GameObject& root) { Bow(root, kPull1); });
    Resources::Register("Single/PlayerBow2", [](GameObject& root) { Bow(root, kPull2); });
    Resources::Register("Single/PlayerBow3", [](GameObject& root) { Bow(root, kPull3); });
    Resources::Register("Single/PlayerBow4", [](GameObject& root) { Bow(root, kPull4); });
    Resources::Register("Single/PlayerBowShieldActive",
                        [](GameObject& root) { Bow(root, kShieldPose); });
    Resources::Register("Single/PlayerBowChukonu", [](GameObject& root) {
        Bow(root, kChukonu);
        if (auto* sr = root.GetComponent<engine::SpriteRenderer>())
            sr->SetSprite("battle/bow_Chukonu_1");
    });
    Resources::Register("Single/playerArrowStart", QuiverDrawObject);
}
