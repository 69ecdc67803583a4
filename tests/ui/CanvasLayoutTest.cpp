/*
 * Checks where canvas elements land on screen for different screen sizes, anchors, parents, scales
 * and rotations. The tests set the screen or an element's fields and read the rectangles straight
 * away, without stepping a frame, so layout has to follow such changes on demand. Rectangles are
 * in screen pixels with x and y at the bottom left corner and y growing upwards.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using testing_support::Harness;

namespace {

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

class CanvasLayoutTest : public ::testing::Test {
  protected:
    // The harness is declared before canvas and so is built first; swapping the two members would
    // create the canvas before the engine.
    CanvasLayoutTest() : canvas(DefaultControls::CreateCanvas().GetComponent<Canvas>()) {}
    RectTransform& Element(const std::string& name, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? parent : &canvas->transform());
        return go.AddComponent<RectTransform>();
    }
    Harness h{Harness::EngineOnly()};
    Canvas* canvas;
};

TEST_F(CanvasLayoutTest, TheScaleMatchesWidthHeightOrABlendOfBoth) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The reference size is 1920 x 1080. A match of 0 takes the width ratio, 1080 / 1920 = 0.5625,
    // and 1 the height ratio, here 1. In between the blend is geometric: at 0.5 it is sqrt(0.5625
    // * 1) = 0.75, where a plain average would give 0.78.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},    {1280, 720, 0.5f, 2.0f / 3.0f}, {3840, 2160, 0.0f, 2.0f},
        {1080, 1080, 0.0f, 0.5625f}, {1080, 1080, 1.0f, 1.0f},       {1080, 1080, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas size is in units, so size times scale gives back the pixels: at 0.75 a 1080
        // pixel width is 1440 units.
        EXPECT_NEAR(canvas->size().x * c.scale, static_cast<float>(c.width), 0.01f);
    }
}

// A corner badge pinned 40 units in from the top right, and a bar stretched along the bottom,
// at two screen sizes of the same shape: both scale with the canvas.
TEST_F(CanvasLayoutTest, AnchorsPinAndStretchAtAnyScreenSize) {
    RectTransform& badge = Element("Badge");
    badge.Place({1.0f, 1.0f}, {-40.0f, -40.0f}, {200.0f, 100.0f});
    RectTransform& bar = Element("Bar");
    bar.anchorMin = {0.0f, 0.0f};
    bar.anchorMax = {1.0f, 0.0f};
    bar.pivot = {0.5f, 0.0f};
    bar.sizeDelta = {-100.0f, 80.0f}; // 50 in from each side
    bar.anchoredPosition = {0.0f, 20.0f};

    for (const float s : {1.0f, 2.0f / 3.0f}) {
        Screen::SetSize(static_cast<int>(std::lround(1920 * s)),
                        static_cast<int>(std::lround(1080 * s)));
        SCOPED_TRACE(s);
        // The badge's top right corner is its pivot, so its left edge is 40 + 200 = 240 units from
        // the right and its bottom 40 + 100 = 140 from the top.
        ExpectRect(badge.screenBounds(), {(1920 - 240) * s, (1080 - 140) * s, 200 * s, 100 * s});
        ExpectRect(bar.screenBounds(), {50 * s, 20 * s, 1820 * s, 80 * s});
    }
}

TEST_F(CanvasLayoutTest, AWiderScreenWidensStretchedElementsOnly) {
    Screen::SetSize(2520, 1080); // 21:9, matched on height
    canvas->matchWidthOrHeight = 1.0f;
    RectTransform& full = Element("Full");
    full.Stretch(10.0f, 20.0f, 30.0f, 40.0f);
    RectTransform& centred = Element("Centred");
    centred.sizeDelta = {400.0f, 300.0f};
    // The insets are left, bottom, right and top: 2520 - 10 - 30 = 2480 wide and 1080 - 20 - 40 =
    // 1020 high.
    ExpectRect(full.screenBounds(), {10.0f, 20.0f, 2480.0f, 1020.0f});
    // The size stays and the centre moves with the screen: (2520 - 400) / 2 = 1060.
    ExpectRect(centred.screenBounds(), {1060.0f, 390.0f, 400.0f, 300.0f});
}

TEST_F(CanvasLayoutTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
    RectTransform& panel = Element("Panel");
    panel.sizeDelta = {800.0f, 600.0f};
    RectTransform& button = Element("Button", &panel.transform());
    button.Place({0.0f, 0.0f}, {100.0f, 50.0f}, {200.0f, 100.0f}); // pivot at its bottom left
    // The panel's bottom left corner is at 960 - 400 = 560 and 540 - 300 = 240; the button's
    // offset counts from there.
    ExpectRect(button.screenBounds(), {560.0f + 100.0f, 240.0f + 50.0f, 200.0f, 100.0f});

    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f}); // about the panel's centre
    // At half scale the panel's corner moves to 760, 390, and the button's offset and size halve
    // with it.
    ExpectRect(button.screenBounds(), {760.0f + 50.0f, 390.0f + 25.0f, 100.0f, 50.0f});
    EXPECT_TRUE(button.ContainsScreenPoint({820.0f, 430.0f}));
    EXPECT_FALSE(button.ContainsScreenPoint({700.0f, 430.0f}));
}

TEST_F(CanvasLayoutTest, RotationTurnsTheRectAboutItsPivot) {
    RectTransform& needle = Element("Needle");
    needle.sizeDelta = {200.0f, 20.0f};
    needle.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    ExpectRect(needle.screenBounds(), {950.0f, 440.0f, 20.0f, 200.0f});
    // The point is 80 pixels above the pivot. Undoing the quarter turn puts it 80 along the
    // needle's own x axis.
    const Vector2 local = needle.ScreenToLocal({960.0f, 620.0f});
    EXPECT_NEAR(local.x, 80.0f, 0.01f);
    EXPECT_NEAR(local.y, 0.0f, 0.01f);
}

} // namespace
