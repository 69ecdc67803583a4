#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A rig file that cannot be read: the message names the file and the field.
class RigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The rig of an archer's figure and the pure-number layout of its pieces, read from
// assets/rigs/archer.json: zones, pivots, offsets, sorting orders, where the helmet, armour,
// quiver and bow sit, and the bow's poses. Zones and spots are given for a figure facing right;
// a kind facing left mirrors their x. Kinds ("player", "enemy") state only their differences.
class FigureRig {
  public:
    // A zone of the figure: its place, its trigger and where it is pinned to the body.
    struct Zone {
        engine::Vector2 at;
        engine::Vector2 box;      // box trigger size; zero for none
        float circle = 0.0f;      // circle trigger radius; zero for none
        engine::Vector2 circleAt; // offset of the circle trigger
        engine::Vector2 hinge;    // anchor of the joint to the body (legs, head)
    };
    // Where a piece of equipment sits: on which part ("root", "body", "head"), where, how turned.
    struct Spot {
        std::string on;
        engine::Vector3 at;
        float degrees = 0.0f;
    };
    // A pose of the bow: the drawing hand and its elbow (bow frame, shoulder at the origin, aim
    // along +x), the turn of the bow and the centre of the nocked arrow along x.
    struct BowPose {
        std::string look;
        engine::Vector2 hand;
        engine::Vector2 elbow;
        float degrees = 0.0f;
        float arrowSpot = 0.0f;
    };
    struct ArmSide {
        std::string suffix;
        float x = 0.0f;
    };
    // What one kind of figure changes: its facing, masses, arms that fall with it, its bow.
    struct Kind {
        float facing = 1.0f;
        int armOrder = 0;
        engine::Vector3 bow;
        std::map<std::string, float, std::less<>> mass;
        std::map<std::string, float, std::less<>> armY;
        std::vector<ArmSide> armSides;
        // Names of zone objects that differ from the zone's ("body1" for "body").
        std::map<std::string, std::string, std::less<>> partNames;
        std::string PartName(std::string_view zone) const;
    };

    // The rig of the game, loaded once; throws RigError when the file is missing or wrong.
    static const FigureRig& Get();
    static FigureRig Load(const std::filesystem::path& file);
    // Reads and checks a rig; file names it in errors.
    static FigureRig Parse(std::string_view text, const std::string& file);

    // The sorting order of a part (base: the figure's base order).
    int Order(std::string_view part, int base) const;
    const Zone& ZoneOf(std::string_view part) const;
    const Spot& SpotOf(std::string_view spot) const;
    const BowPose& Pose(std::string_view pose) const;
    const Kind& KindOf(std::string_view kind) const;
    float LimbLength(std::string_view limb) const;
    engine::Vector2 ArmHinge(std::string_view limb) const;
    // A point of the right-facing layout as a kind facing its way sees it.
    static engine::Vector3 Facing(const Kind& kind, engine::Vector3 point);
    // The dome of a helmet picture as a polygon around its centre, for a kind's facing.
    std::vector<engine::Vector2> HelmetOutline(const Kind& kind) const;

    // The names every rig holds.
    static constexpr std::string_view kOrders[] = {"stand", "quiver", "legs", "body",    "armor",
                                                   "head",  "helmet", "bow",  "bowArrow"};
    static constexpr std::string_view kZones[] = {"body", "legs", "head"};
    static constexpr std::string_view kSpots[] = {"helmet", "armor", "quiver", "quiverTop",
                                                  "stand"};
    static constexpr std::string_view kPoses[] = {"pull1",  "pull2",   "pull3", "pull4",
                                                  "shield", "chukonu", "menu"};
    static constexpr std::string_view kKinds[] = {"player", "enemy"};
    static constexpr std::string_view kLimbs[] = {"upperArm", "lowerArm", "hand"};
    static constexpr std::string_view kMasses[] = {"body",     "legs",     "head", "helmet",
                                                   "upperArm", "lowerArm", "hand", "bow"};

  private:
    std::map<std::string, int, std::less<>> orders_;
    std::map<std::string, Zone, std::less<>> zones_;
    std::map<std::string, Spot, std::less<>> spots_;
    std::map<std::string, BowPose, std::less<>> poses_;
    std::map<std::string, Kind, std::less<>> kinds_;
    std::map<std::string, float, std::less<>> limbLengths_;
    std::map<std::string, engine::Vector2, std::less<>> armHinges_;
    engine::Vector2 domeAt_;
    engine::Vector2 domeRadius_;
};
