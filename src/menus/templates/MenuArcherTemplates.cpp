/*
 * Registers builder functions for the menu archer's bow and arrows under the names in kBows and
 * kArrows. Each builder receives a root object and fills it with sprites and components; the bows
 * take their pose, limb lengths and sorting orders from the shared FigureRig.
 */
#include "menus/templates/MenuArcherTemplates.hpp"

#include "archery/ArrowEffects.hpp"
#include "archery/FigureParts.hpp"
#include "archery/FigureRig.hpp"
#include "archery/Trajectory.hpp"
#include "menus/ArrowRotationMM.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kArrowOrder = 40;

// The bow with its resting arrow and the drawing arm, in a pose of the rig.
void Bow(GameObject& root, std::string_view poseName) {
    // The arm's parts are children of the bow's root, so they turn with pose.degrees. The upper
    // arm runs from the root's origin to the elbow and the lower arm from that elbow to the hand,
    // which keeps the joint closed in each pose.
    const FigureRig& rig = FigureRig::Get();
    const FigureRig::BowPose& pose = rig.Pose(poseName);
    constexpr int base = MenuArcherTemplates::kFigureBase;
    root.name = "bow";
    root.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, pose.degrees));
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("battle/bow_Standard_" + pose.look);
    sprite.sortingOrder = rig.Order("bow", base);
    FigureParts::Picture(root, "Arrow", "battle/arrow_Standard", {pose.arrowSpot, 0.0f, 0.0f},
                         rig.Order("bowArrow", base));
    const int arm = base + rig.KindOf("player").armOrder;
    FigureParts::Limb(root, "upperArm", "battle/player_upperArm", {}, pose.elbow,
                      rig.LimbLength("upperArm"), arm);
    FigureParts::Limb(root, "lowerArm", "battle/player_lowerArm", pose.elbow, pose.hand,
                      rig.LimbLength("lowerArm"), arm + 1);
    FigureParts::Picture(root, "hand", "battle/player_hand", Vector3{pose.hand}, arm + 1);
}

void Arrow(GameObject& root, std::string name, std::string_view sprite, bool flames) {
    root.name = std::move(name);
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.sortingOrder = kArrowOrder;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or forces, so the mass and gravity scale below
    // matter only once the body is made dynamic.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetMass(Trajectory::kArrowMass);
    body.SetGravityScale(1.0f);
    // One order above the arrow, 41 against 40, so the flames are drawn over it.
    if (flames) ArrowEffects::AddFlames(root, {0.36f, 0.0f, 0.0f}, kArrowOrder + 1);
    root.AddComponent<ArrowRotationMM>();
}

} // namespace

void MenuArcherTemplates::Register() {
    using engine::Resources;
    for (size_t state = 0; state < kBows.size(); ++state)
        Resources::Register(std::string(kBows[state]), [state](GameObject& root) {
            Bow(root, "pull" + std::to_string(state + 1));
        });
    Resources::Register(std::string(kArrows[0]),
                        [](GameObject& root) { Arrow(root, "arrowNormal", "arrowNormal", false); });
    Resources::Register(std::string(kArrows[1]),
                        [](GameObject& root) { Arrow(root, "arrowFlamed", "arrowFlamed", true); });
    Resources::Register(std::string(kArrows[2]),
                        [](GameObject& root) { Arrow(root, "arrowStrong", "arrowStrong", false); });
}
