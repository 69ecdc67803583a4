/*
 * Checks the shipped archer rig from both ends: the values read from it, and the errors that
 * damaged copies of it raise. The copies are edited as JSON, dumped to text and parsed under the
 * name "archer.json", which then opens the message. The error tests compare whole messages, so a
 * change of wording in the parser shows up here.
 */
#include "archery/FigureRig.hpp"
#include "platform/engine/AssetDir.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::filesystem::path RigFile() {
    return engine::AssetDir() / "rigs" / "archer.json";
}

nlohmann::json ShippedRig() {
    std::ifstream in(RigFile());
    return nlohmann::json::parse(in);
}

// Only RigError is turned into text; another exception leaves the function and fails the test.
std::string ErrorOf(const nlohmann::json& rig) {
    try {
        FigureRig::Parse(rig.dump(), "archer.json");
    } catch (const RigError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(FigureRig, ShippedRigDescribesPlayerAndEnemyAsMirrors) {
    const FigureRig rig = FigureRig::Load(RigFile());
    const FigureRig::Kind& player = rig.KindOf("player");
    const FigureRig::Kind& enemy = rig.KindOf("enemy");
    const engine::Vector3 helmet = rig.SpotOf("helmet").at;
    // One stored helmet spot serves both kinds: Facing gives x -0.1259998 for the player and
    // 0.1259998 for the enemy, so moving the spot moves both helmets.
    EXPECT_FLOAT_EQ(FigureRig::Facing(player, helmet).x, -0.1259998f);
    EXPECT_FLOAT_EQ(FigureRig::Facing(enemy, helmet).x, 0.1259998f);
    // The same part goes by another name on each figure, so a lookup of the player's body has to
    // ask for "body1".
    EXPECT_EQ(player.PartName("body"), "body1");
    EXPECT_EQ(enemy.PartName("body"), "body");
    EXPECT_EQ(rig.Order("helmet", 10), 14);
    EXPECT_EQ(rig.Pose("shield").look, "4");
    // The helmet dome leans toward the face on either side.
    EXPECT_LT(rig.HelmetOutline(player).front().x, 0.4f);
    EXPECT_GT(rig.HelmetOutline(enemy).front().x, 0.2f);
}

TEST(FigureRig, BrokenRigsNameTheFileAndTheField) {
    const struct {
        const char* change;
        const char* path;
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"zone place not a point",
         "/zones/head/at",
         {1.0},
         "field \"zones.head.at\": expected [x, y]"},
        {"order not whole", "/orders/helmet", 4.5,
         "field \"orders.helmet\": expected a whole number"},
        {"facing sideways", "/kinds/enemy/facing", 0,
         "field \"kinds.enemy.facing\": expected 1 or -1"},
        {"mass of nothing", "/kinds/player/mass/head", -1.0,
         "field \"kinds.player.mass.head\": expected a positive mass"},
        {"spot on a missing part", "/spots/helmet/on", "hat",
         "field \"spots.helmet.on\": expected \"root\", \"body\" or \"head\""},
        {"pose look not a text", "/bowPoses/pull2/look", 2,
         "field \"bowPoses.pull2.look\": expected a text"},
        {"huge number", "/limbs/upperArm", 1.0e30, "field \"limbs.upperArm\": number out of range"},
    };
    // A fresh copy for each case keeps the damage of one from being reported in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        nlohmann::json rig = ShippedRig();
        rig[nlohmann::json::json_pointer(c.path)] = c.value;
        EXPECT_EQ(ErrorOf(rig), std::string("archer.json: ") + c.message);
    }
}

TEST(FigureRig, MissingFieldsAndFilesAreNamed) {
    nlohmann::json rig = ShippedRig();
    rig["kinds"]["enemy"]["mass"].erase("bow");
    EXPECT_EQ(ErrorOf(rig), "archer.json: field \"kinds.enemy.mass.bow\" is missing");
    // The rig is read anew, or the mass removed above would still be missing beside the pose.
    rig = ShippedRig();
    rig["bowPoses"].erase("menu");
    EXPECT_EQ(ErrorOf(rig), "archer.json: field \"bowPoses.menu\" is missing");

    EXPECT_THROW(
        {
            try {
                FigureRig::Parse("{\"orders\": ", "broken.json");
            } catch (const RigError& e) {
                EXPECT_STREQ(e.what(), "broken.json: not valid JSON");
                // The inner catch checks the text, and the rethrow hands the same exception to
                // EXPECT_THROW, which would otherwise see nothing thrown and fail.
                throw;
            }
        },
        RigError);
    try {
        FigureRig::Load("/nonexistent/rig.json");
        // Reached only when Load returns, as a throw jumps past it.
        ADD_FAILURE() << "a missing file loaded";
    } catch (const RigError& e) {
        // Load puts the path as it was given in front of the message.
        EXPECT_STREQ(e.what(), "/nonexistent/rig.json: cannot be read");
    }
}

TEST(FigureRigShapes, NegativeRadiiAndEmptyBoxesNameTheFileAndTheField) {
    const struct {
        const char* path;
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"/zones/body/box",
         {0.42, 0.0},
         "field \"zones.body.box\": expected a box of positive width and height"},
        {"/zones/legs/box",
         {-0.36, 0.96},
         "field \"zones.legs.box\": expected a box of positive width and height"},
        {"/zones/head/circle", -0.25, "field \"zones.head.circle\": expected a positive radius"},
        {"/zones/head/circle", 0.0, "field \"zones.head.circle\": expected a positive radius"},
        {"/helmetDome/radius",
         {0.29, -0.3},
         "field \"helmetDome.radius\": expected positive radii"},
        {"/helmetDome/radius", {0.0, 0.3}, "field \"helmetDome.radius\": expected positive radii"},
    };
    // Zero fails like a negative: a width of 0.42 does not save a box whose height is 0.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        nlohmann::json rig = ShippedRig();
        rig[nlohmann::json::json_pointer(c.path)] = c.value;
        EXPECT_EQ(ErrorOf(rig), std::string("archer.json: ") + c.message);
    }
    nlohmann::json shapeless = ShippedRig();
    shapeless["zones"]["body"].erase("box");
    EXPECT_EQ(ErrorOf(shapeless), "archer.json: field \"zones.body\": expected a box or a circle");
    EXPECT_EQ(ErrorOf(ShippedRig()), "");
}
