/*
 * Checks the geometry and colours a LineRenderer produces, read from the first draw command of a
 * stepped frame. The fixture sets up a camera and a straight line three units long; a test changes
 * the line's settings, steps, and compares the vertices with world units turned into pixels. The
 * screen is 1920 by 1080 with its centre at 960, 540, and y grows upwards.
 */
#include "support/Harness.hpp"

#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/LineRenderer.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

class LineRendererTest : public ::testing::Test {
  protected:
    LineRendererTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        cam.AddComponent<MainCameraScript>();
        line = &GameObject::Create("Aim").AddComponent<LineRenderer>();
        line->SetPositions({{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    }
    // Steps first, because changed settings show up in the next frame. When nothing was drawn, at
    // throws and the test fails.
    const DrawCommand& Drawn() {
        h.Step();
        return h.DrawnFrame().commands().at(0);
    }
    // Pixels per world unit: 1920 pixels show 17.77778 units, so about 108.
    static constexpr float kPpu = 1920.0f / 17.77778f;
    Harness h{Harness::EngineOnly()};
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, DashesRepeatEveryTextureScaleUnits) {
    line->material = LineMaterial::Dashed;
    struct Case {
        float spacing, fill;
        size_t dashes;
        float firstDashUnits;
    };
    // The dash count is the 3-unit length over the spacing, rounded up: 3 / 0.4 = 7.5 gives 8, the
    // last cut short. A dash is spacing times fill long, so 0.5 * 0.5 = 0.25.
    for (const Case c :
         {Case{0.5f, 0.5f, 6, 0.25f}, Case{1.0f, 0.25f, 3, 0.25f}, Case{0.4f, 1.0f, 8, 0.4f}}) {
        line->textureScale = c.spacing;
        line->dashFill = c.fill;
        const DrawCommand& cmd = Drawn();
        SCOPED_TRACE(c.spacing);
        EXPECT_EQ(cmd.vertices.size(), c.dashes * 4); // one quad per straight dash
        // Vertices 0 and 2 lie at opposite ends of the first dash; 0.25 units come to 27 pixels.
        EXPECT_NEAR(cmd.vertices.at(2).position.x - cmd.vertices.at(0).position.x,
                    c.firstDashUnits * kPpu, 0.05f);
    }
}

TEST_F(LineRendererTest, DashesFollowTheBendsOfTheLine) {
    line->SetPositions({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    line->material = LineMaterial::Dashed;
    line->textureScale = 1.5f;
    line->dashFill = 1.0f; // one dash over the corner, then the rest
    // The line is 2 units long. The first 1.5 units pass the corner and need three vertex pairs;
    // the remaining 0.5 is straight and needs two.
    const DrawCommand& cmd = Drawn();
    EXPECT_EQ(cmd.vertices.size(), 6u + 4u);
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    line->startWidth = 0.2f;
    line->endWidth = 0.0f;
    line->startColor = Color::red();
    line->endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    const DrawCommand& cmd = Drawn();
    ASSERT_EQ(cmd.vertices.size(), 4u);
    // Vertices 0 and 1 are the two sides at the start, 2 and 3 those at the end.
    EXPECT_NEAR(cmd.vertices[0].position.y - cmd.vertices[1].position.y, 0.2f * kPpu, 0.05f);
    EXPECT_NEAR(cmd.vertices[2].position.y - cmd.vertices[3].position.y, 0.0f, 0.05f);
    EXPECT_EQ(cmd.vertices[0].color, Color::red());
    EXPECT_EQ(cmd.vertices[3].color, (Color{0.0f, 0.0f, 1.0f, 0.0f}));
    // Halfway, each channel is the mean of both ends, alpha included.
    EXPECT_EQ(line->ColorAt(0.5f), (Color{0.5f, 0.0f, 0.5f, 0.5f}));
}

TEST_F(LineRendererTest, AGradientReplacesTheEndColours) {
    line->colorGradient = Gradient(Color::green(), Color::white());
    // Black would show at the front if the gradient did not take precedence.
    line->startColor = Color::black();
    const DrawCommand& cmd = Drawn();
    EXPECT_EQ(cmd.vertices.front().color, Color::green());
    EXPECT_EQ(cmd.vertices.back().color, Color::white());
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransform) {
    line->useWorldSpace = false;
    line->transform().SetPosition({-2.0f, 1.0f, 0.0f});
    const DrawCommand& cmd = Drawn();
    EXPECT_NEAR(cmd.bounds.x, 960.0f - 2.0f * kPpu, 0.05f);
    EXPECT_NEAR(cmd.bounds.center().y, 540.0f + kPpu, 0.05f);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
    line->SetPositionCount(1);
    h.Step();
    EXPECT_TRUE(h.DrawnFrame().commands().empty());
    line->SetPositionCount(3);
    // The added points read the same as the one that was kept.
    EXPECT_EQ(line->GetPosition(2), line->GetPosition(0));
}

} // namespace
