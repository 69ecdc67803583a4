#pragma once

#include "archery/FigureRig.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

// Builds the figure every archer shares from the rig: legs, body and head wearing a helmet; for
// a figure that fights, also the bodies, hit zones and joints of its ragdoll and the arms that
// fall with it. Each kind of archer adds only what sets it apart (quiver, armour, stand, bow).
class FigureBuilder {
  public:
    // The sprite of a part: "body", "legs", "head", "helmet", "upperArm", "lowerArm", "hand".
    using Art = std::function<std::string(std::string_view part)>;

    struct Figure {
        engine::GameObject* body = nullptr;
        engine::GameObject* legs = nullptr;
        engine::GameObject* head = nullptr;
        engine::GameObject* helmet = nullptr;
        engine::Rigidbody2D* bodyBody = nullptr;
    };

    // The player's looks in the Standard set.
    static std::string PlayerArt(std::string_view part);

    // base is the sorting order of the legs; the other parts stand in front by the rig.
    static Figure Build(engine::GameObject& root, std::string_view kind, const Art& art, int base,
                        bool fights);
    // The player's fighting figure in the Standard set, with its armour ("armor") and quiver
    // ("quiver").
    static Figure BuildPlayer(engine::GameObject& root, int base);
    // A picture at a spot of the rig ("armor", "quiver", "stand" ...) on the part it names.
    static engine::GameObject& AtSpot(const Figure& figure, engine::GameObject& root,
                                      std::string_view kind, std::string_view spot,
                                      std::string name, std::string_view sprite, int order);
    // Puts a helmet back on the head at its spot (a helmet picked up again).
    static void WearHelmet(engine::GameObject& helmet, engine::GameObject& head,
                           std::string_view kind);
};
