/*
 * Breaks the shape fields of the shipped archer rig one at a time and checks the exact error text.
 * A broken copy goes as JSON text through FigureRig::Parse, and the RigError it throws is turned
 * into a string to compare. The untouched rig closes the test with an empty string, so the errors
 * come from the changes alone.
 */
#include "archery/FigureRig.hpp"
#include "platform/engine/AssetDir.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

nlohmann::json ShippedRig() {
    std::ifstream in(engine::AssetDir() / "rigs" / "archer.json");
    return nlohmann::json::parse(in);
}

// An empty string means the rig parsed.
std::string ErrorOf(const nlohmann::json& rig) {
    try {
        FigureRig::Parse(rig.dump(), "archer.json");
    } catch (const RigError& e) {
        return e.what();
    }
    return "";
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        nlohmann::json rig = ShippedRig();
        // Writing through a JSON pointer adds a missing key instead of failing, so a mistyped path
        // would leave the real field whole.
        rig[nlohmann::json::json_pointer(c.path)] = c.value;
        EXPECT_EQ(ErrorOf(rig), std::string("archer.json: ") + c.message);
    }
    nlohmann::json shapeless = ShippedRig();
    shapeless["zones"]["body"].erase("box");
    EXPECT_EQ(ErrorOf(shapeless), "archer.json: field \"zones.body\": expected a box or a circle");
    EXPECT_EQ(ErrorOf(ShippedRig()), "");
}

} // namespace
