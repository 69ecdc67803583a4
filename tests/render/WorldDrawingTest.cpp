/*
 * Checks what is painted, in which order and where, by building small scenes and reading the draw
 * commands of a stepped frame. World objects are sorted by their sorting order and placed by the
 * camera; interface objects follow them as overlay commands. The fixture supplies the camera and
 * helpers to add a sprite and to list the painted objects by name, while the camera mapping test
 * runs a harness of its own for each screen size. Positions are in pixels with y growing upwards.
 */
#include "support/Harness.hpp"

#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

class WorldDrawingTest : public ::testing::Test {
  protected:
    WorldDrawingTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        cam.AddComponent<Camera>();
        cam.AddComponent<MainCameraScript>();
    }
    // Uses the same picture for each sprite, so tests differ in order, place and settings alone.
    // Returns the component so that a test can change it before stepping.
    SpriteRenderer& AddSprite(const std::string& name, int order, Vector3 at = {}) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite("ui_button");
        r.sortingOrder = order;
        return r;
    }
    // Names come in paint order, which is what the ordering tests compare.
    std::vector<std::string> DrawnObjects() const {
        std::vector<std::string> names;
        for (const auto& c : h.DrawnFrame().commands())
            names.push_back(c.object);
        return names;
    }
    // Though declared last, it is built before the constructor body runs, which needs a running
    // engine to create objects.
    Harness h{Harness::EngineOnly()};
};

TEST_F(WorldDrawingTest, SpritesPaintBySortingOrderAndTiesKeepCreationOrder) {
    // Added out of paint order, so a list in creation order would fail; the two sprites at 0 show
    // how a tie is settled.
    AddSprite("front", 5);
    AddSprite("back", -3);
    AddSprite("middleFirst", 0);
    AddSprite("middleSecond", 0);
    h.Step();
    EXPECT_EQ(DrawnObjects(),
              (std::vector<std::string>{"back", "middleFirst", "middleSecond", "front"}));
}

TEST_F(WorldDrawingTest, OnlyActiveEnabledDrawablesWithASpritePaint) {
    AddSprite("shown", 0);
    // Each of the three fails for a different reason: component off, object inactive, no picture.
    // The shown sprite proves that the frame was painted at all.
    AddSprite("disabled", 0).SetEnabled(false);
    AddSprite("inactive", 0).gameObject().SetActive(false);
    AddSprite("noSprite", 0).sprite = nullptr;
    h.Step();
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"shown"}));
}

TEST_F(WorldDrawingTest, TheInterfacePaintsAfterTheWorldWhateverItsOrder) {
    GameObject& canvas = DefaultControls::CreateCanvas();
    DefaultControls::CreateImage(canvas.transform(), "PanelA", Color::white());
    DefaultControls::CreateImage(canvas.transform(), "PanelB", Color::white());
    // Far above the default order, yet it must still come before both panels.
    AddSprite("world", 10000);
    h.Step();
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"world", "PanelA", "PanelB"}));
    EXPECT_FALSE(h.DrawnFrame().commands().front().overlay);
    EXPECT_TRUE(h.DrawnFrame().commands().back().overlay);
}

// The camera shows 17.78 world units across any screen; a sprite's SVG pixels are
// hundredths of a unit.
TEST(CameraMappingTest, SpritesLandWhereTheCameraMapsTheWorld) {
    struct Case {
        int width, height;
    };
    // The width alone sets the scale: 1920, 1280 and 1600 pixels give 108, 72 and 90 pixels per
    // unit. The last screen is 4:3, so a scale taken from the height would fail there.
    for (const Case c : {Case{1920, 1080}, Case{1280, 720}, Case{1600, 1200}}) {
        Harness::Options o = Harness::EngineOnly();
        o.width = c.width;
        o.height = c.height;
        // A new harness for each size, destroyed at the end of the turn, so no objects carry over.
        Harness run(o);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        cam.AddComponent<MainCameraScript>();
        GameObject& go = GameObject::Create("button");
        go.transform().SetPosition({2.0f, -1.0f, 0.0f});
        go.AddComponent<SpriteRenderer>().SetSprite("ui_button"); // 360 x 110 SVG pixels
        run.Step();

        const float ppu = static_cast<float>(c.width) / 17.77778f;
        const Rect b = run.DrawnFrame().commands().at(0).bounds;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // On 1920 x 1080 the centre lands at 960 + 216 = 1176 across and 540 - 108 = 432 up.
        EXPECT_NEAR(b.center().x, c.width * 0.5f + 2.0f * ppu, 0.5f);
        EXPECT_NEAR(b.center().y, c.height * 0.5f - 1.0f * ppu, 0.5f);
        EXPECT_NEAR(b.width, 3.6f * ppu, 0.5f);
        EXPECT_NEAR(b.height, 1.1f * ppu, 0.5f);
        // The picture has 100 pixels to a unit, so at 108 pixels per unit it is drawn 1.08 times
        // its own size.
        EXPECT_NEAR(run.DrawnFrame().commands().at(0).pictureScale, ppu / 100.0f, 1e-3f);
    }
}

TEST_F(WorldDrawingTest, FlipsSwapTheTextureCoordinates) {
    auto& r = AddSprite("flipped", 0);
    r.flipX = true;
    h.Step();
    // Without a flip this corner would be at (0, 1), since the second coordinate grows downwards
    // in the picture.
    const auto& v = h.DrawnFrame().commands().at(0).vertices;
    // Bottom-left corner shows the picture's bottom-right.
    EXPECT_EQ(v.at(0).uv, (Vector2{1.0f, 1.0f}));
    // Turned off again so that the next frame shows the effect of flipY alone.
    r.flipX = false;
    r.flipY = true;
    h.Step();
    EXPECT_EQ(h.DrawnFrame().commands().at(0).vertices.at(0).uv, (Vector2{0.0f, 0.0f}));
}

TEST_F(WorldDrawingTest, TiledSpritesRepeatAtTheirOwnSizeAndCutTheLastTile) {
    auto& r = AddSprite("wall", 0);
    r.drawMode = SpriteDrawMode::Tiled;
    r.size = {9.0f, 1.1f}; // 2.5 tiles of 3.6 units
    h.Step();
    const auto& cmd = h.DrawnFrame().commands().at(0);
    // 9 / 3.6 = 2.5 tiles need three quads in one row, so 3 * 4 = 12 vertices.
    EXPECT_EQ(cmd.vertices.size(), 12u);
    // Vertex 9 belongs to the third quad, vertices 8 to 11, and lies on its right edge.
    EXPECT_NEAR(cmd.vertices.at(9).uv.x, 0.5f, 1e-4f); // the cut tile shows half the picture
}

TEST_F(WorldDrawingTest, ColourAndAlphaReachTheVertices) {
    // The colour arrives as set: its channels are not multiplied by the alpha of 0.5.
    AddSprite("ghost", 0).color = {0.2f, 0.4f, 0.6f, 0.5f};
    h.Step();
    for (const auto& v : h.DrawnFrame().commands().at(0).vertices)
        EXPECT_EQ(v.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(WorldDrawingTest, WorldTextSitsOnItsPositionAtItsLineHeight) {
    GameObject& go = GameObject::Create("Score");
    go.transform().SetPosition({-4.0f, 2.0f, 0.0f});
    auto& t = go.AddComponent<TextMesh>();
    t.text = "+25";
    t.characterSize = 0.5f;
    t.sortingOrder = 3;
    h.Step();
    const auto& cmd = h.DrawnFrame().commands().at(0);
    // The command's text is read below, so the test stops here if there is none.
    ASSERT_TRUE(cmd.text);
    const float ppu = 1920.0f / 17.77778f;
    EXPECT_EQ(cmd.text->text, "+25");
    EXPECT_EQ(cmd.text->pixelSize, static_cast<int>(std::lround(0.5f * ppu)));
    // Four units left of the centre is 960 - 432 = 528, and two units up is 540 + 216 = 756.
    EXPECT_NEAR(cmd.origin.x, 960.0f - 4.0f * ppu, 0.5f);
    EXPECT_NEAR(cmd.origin.y, 540.0f + 2.0f * ppu, 0.5f);
    EXPECT_EQ(cmd.sortingOrder, 3);
}

} // namespace
