/*
 * Assembles an archer from the rig's places, orders and masses and the sprites an Art function
 * names. Build places the pictures first; for a fighter it then adds bodies, triggers and hit
 * scripts, and hinges legs, head and arms to the torso's body, directly or along a chain. The
 * bodies start kinematic, so the ragdoll holds still until they turn dynamic. BuildPlayer hangs
 * equipment on the finished figure through AtSpot.
 */
#include "archery/FigureBuilder.hpp"

#include "archery/BodyScript.hpp"
#include "archery/FigureParts.hpp"
#include "archery/HeadScript.hpp"
#include "archery/HelmetScript.hpp"
#include "archery/LegScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {

// Sprite, place and order are looked up by the rig's name of the part; only the object's name may
// differ from kind to kind, through PartName.
GameObject& ZonePicture(GameObject& root, const FigureRig& rig, const FigureRig::Kind& kind,
                        std::string_view part, const FigureBuilder::Art& art, int base) {
    const FigureRig::Zone& zone = rig.ZoneOf(part);
    return FigureParts::Picture(root, kind.PartName(part), art(part),
                                FigureRig::Facing(kind, Vector3{zone.at}), rig.Order(part, base));
}

void Trigger(GameObject& go, const FigureRig::Zone& zone, const FigureRig::Kind& kind) {
    // A size of 0 means the zone has no such shape. A zone with both gets two colliders on one
    // object.
    if (zone.box.x > 0.0f) FigureParts::BoxTrigger(go, zone.box);
    if (zone.circle > 0.0f) {
        // The circle's centre has to be mirrored with the figure; the box has no offset and so
        // fits either facing.
        const Vector3 at = FigureRig::Facing(kind, Vector3{zone.circleAt});
        FigureParts::CircleTrigger(go, zone.circle, {at.x, at.y});
    }
}

// An arm hanging from the shoulder, hidden until the figure falls.
void HiddenArm(GameObject& root, engine::Rigidbody2D& body, const FigureRig& rig,
               const FigureRig::Kind& kind, const FigureRig::ArmSide& side,
               const FigureBuilder::Art& art, int base) {
    const int order = base + kind.armOrder;
    // The -90 degrees let a sprite drawn along x hang down. The three pictures are children of
    // root, not of each other, so only the hinges below hold the arm together. side.x is taken as
    // it stands, without Facing, so the rig gives it per kind for the side it is meant for.
    GameObject& upper =
        FigureParts::Picture(root, "upperArm" + side.suffix, art("upperArm"),
                             {side.x, kind.armY.at("upperArm"), 0.0f}, order, -90.0f);
    GameObject& lower =
        FigureParts::Picture(root, "lowerArm" + side.suffix, art("lowerArm"),
                             {side.x, kind.armY.at("lowerArm"), 0.0f}, order + 1, -90.0f);
    GameObject& hand = FigureParts::Picture(root, "hand" + side.suffix, art("hand"),
                                            {side.x, kind.armY.at("hand"), 0.0f}, order + 1);
    auto& upperBody = FigureParts::Body(upper, kind.mass.at("upperArm"));
    auto& lowerBody = FigureParts::Body(lower, kind.mass.at("lowerArm"));
    FigureParts::Body(hand, kind.mass.at("hand"));
    // The chain runs outward: upper arm to torso, lower arm to upper arm, hand to lower arm. Each
    // link needs the body of the one before, so the bodies are made first.
    FigureParts::Hinge(upper, body, rig.ArmHinge("upperArm"));
    FigureParts::Hinge(lower, upperBody, rig.ArmHinge("lowerArm"));
    FigureParts::Hinge(hand, lowerBody, rig.ArmHinge("hand"));
    for (GameObject* part : {&upper, &lower, &hand})
        part->SetActive(false);
}

} // namespace

std::string FigureBuilder::PlayerArt(std::string_view part) {
    // The helmet's sprite is named by its set; the other parts follow one pattern, so "legs" gives
    // "battle/player_legs".
    if (part == "helmet") return "battle/helmet_Standard";
    return "battle/player_" + std::string(part);
}

FigureBuilder::Figure FigureBuilder::BuildPlayer(GameObject& root, int base) {
    const Figure figure = Build(root, "player", PlayerArt, base, true);
    const FigureRig& rig = FigureRig::Get();
    AtSpot(figure, root, "player", "armor", "armor", "battle/armor_Standard",
           rig.Order("armor", base));
    AtSpot(figure, root, "player", "quiver", "quiver", "battle/quiver_Standard",
           rig.Order("quiver", base));
    return figure;
}

FigureBuilder::Figure FigureBuilder::Build(GameObject& root, std::string_view kindName,
                                           const Art& art, int base, bool fights) {
    const FigureRig& rig = FigureRig::Get();
    const FigureRig::Kind& kind = rig.KindOf(kindName);
    Figure figure;
    figure.body = &ZonePicture(root, rig, kind, "body", art, base);
    figure.legs = &ZonePicture(root, rig, kind, "legs", art, base);
    figure.head = &ZonePicture(root, rig, kind, "head", art, base);
    // AtSpot may hang the picture on figure.body or figure.head, so both have to be set by now.
    figure.helmet = &AtSpot(figure, root, kindName, "helmet", "helmet", art("helmet"),
                            rig.Order("helmet", base));
    // A figure that does not fight ends here as pictures only, and its bodyBody stays nullptr.
    if (!fights) return figure;

    // Made before the other zones because legs, head and arms are hinged to it.
    figure.bodyBody = &FigureParts::Body(*figure.body, kind.mass.at("body"));
    Trigger(*figure.body, rig.ZoneOf("body"), kind);
    figure.body->AddComponent<BodyScript>();

    FigureParts::Body(*figure.legs, kind.mass.at("legs"));
    Trigger(*figure.legs, rig.ZoneOf("legs"), kind);
    figure.legs->AddComponent<LegScript>();
    FigureParts::Hinge(*figure.legs, *figure.bodyBody, rig.ZoneOf("legs").hinge);

    FigureParts::Body(*figure.head, kind.mass.at("head"));
    Trigger(*figure.head, rig.ZoneOf("head"), kind);
    figure.head->AddComponent<HeadScript>();
    FigureParts::Hinge(*figure.head, *figure.bodyBody, rig.ZoneOf("head").hinge);

    figure.helmet->tag = "Helmet";
    // The helmet gets a body but no hinge: only its parent ties it to the figure.
    FigureParts::Body(*figure.helmet, kind.mass.at("helmet"));
    FigureParts::PolygonTrigger(*figure.helmet, rig.HelmetOutline(kind));
    figure.helmet->AddComponent<HelmetScript>();

    for (const FigureRig::ArmSide& side : kind.armSides)
        HiddenArm(root, *figure.bodyBody, rig, kind, side, art, base);
    return figure;
}

GameObject& FigureBuilder::AtSpot(const Figure& figure, GameObject& root, std::string_view kind,
                                  std::string_view spotName, std::string name,
                                  std::string_view sprite, int order) {
    const FigureRig& rig = FigureRig::Get();
    const FigureRig::Spot& spot = rig.SpotOf(spotName);
    // A spot on "root" matches neither test below and keeps this parent. The spot's position is
    // local to whichever parent is chosen.
    GameObject* parent = &root;
    if (spot.on == "body") parent = figure.body;
    if (spot.on == "head") parent = figure.head;
    return FigureParts::Picture(*parent, std::move(name), sprite,
                                FigureRig::Facing(rig.KindOf(kind), spot.at), order, spot.degrees);
}

void FigureBuilder::WearHelmet(GameObject& helmet, GameObject& head, std::string_view kind) {
    const FigureRig& rig = FigureRig::Get();
    // The parent is set first so that the local position counts from the head, wherever the helmet
    // lay before.
    helmet.transform().SetParent(&head.transform());
    helmet.transform().SetLocalPosition(
        FigureRig::Facing(rig.KindOf(kind), rig.SpotOf("helmet").at));
}
