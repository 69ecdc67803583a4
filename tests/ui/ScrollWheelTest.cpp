/*
 * Tests how the wheel moves scroll views: upright, sideways, with the pointer beside the list,
 * beneath a popup and in an open dropdown. The fixture sets up a canvas, List adds a scroll view
 * to it, and Wheel queues a scroll event and runs one frame, after which the tests compare
 * positions.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

// The mouse wheel turned over a point of the screen (pixels), then one frame.
class ScrollWheelTest : public ::testing::Test {
  protected:
    ScrollWheelTest() : canvas(&DefaultControls::CreateCanvas().transform()) {}
    void Wheel(Vector2 at, Vector2 notches) {
        InputEvent e{InputEvent::Type::Scroll, at};
        e.scroll = notches;
        Input::Queue(e);
        h.Step();
    }
    // A list of the scroll view's size (584 x 384 viewport) whose content is 800 tall.
    ScrollRect& List(bool vertical) {
        ScrollRect& list = DefaultControls::CreateScrollView(*canvas, "List");
        list.horizontal = !vertical;
        list.vertical = vertical;
        // Without inertia, no leftover movement disturbs the exact positions compared after a
        // single frame.
        list.inertia = false;
        // Exactly as tall as the viewport but wider, so there is room to scroll sideways only:
        // 1600 - 584 = 1016 units.
        if (!vertical) list.content->sizeDelta = {1600.0f, 384.0f};
        DefaultControls::CreateImage(list.content->transform(), "Row", Color::white());
        h.Step();
        return list;
    }
    // Must stay declared before canvas: members are initialised in this order, and the harness has
    // to exist when the canvas is created.
    Harness h{Harness::EngineOnly()};
    Transform* canvas;
    const Vector2 centre{960.0f, 540.0f};
};

TEST_F(ScrollWheelTest, TurningTheWheelTowardTheUserShowsWhatIsBelowUpToTheEnd) {
    ScrollRect& list = List(true);
    const float top = list.content->anchoredPosition.y;
    Wheel(centre, {0.0f, -1.0f});
    EXPECT_NEAR(list.content->anchoredPosition.y, top + list.scrollSensitivity, 0.01f);
    Wheel(centre, {0.0f, 1.0f});
    EXPECT_NEAR(list.content->anchoredPosition.y, top, 0.01f);
    Wheel(centre, {0.0f, 1.0f}); // already at the top
    EXPECT_NEAR(list.content->anchoredPosition.y, top, 0.01f);
    // The content can travel 800 - 384 = 416 units, so twenty notches reach the end only if
    // scrollSensitivity is about 21 or more.
    Wheel(centre, {0.0f, -20.0f});
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0.0f, 1e-4f); // at the bottom, no further
}

TEST_F(ScrollWheelTest, ASidewaysListTakesTheWheelSideways) {
    ScrollRect& list = List(false);
    const float left = list.content->anchoredPosition.x;
    Wheel(centre, {0.0f, -1.0f});
    // The wheel's vertical notch drives x here; x falls as the content moves left to show its
    // right side.
    EXPECT_NEAR(list.content->anchoredPosition.x, left - list.scrollSensitivity, 0.01f);
    EXPECT_GT(list.horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollWheelTest, TheWheelScrollsOnlyTheListUnderThePointerAndNotThroughAPopup) {
    ScrollRect& list = List(true);
    const float top = list.content->anchoredPosition.y;
    Wheel({100.0f, 100.0f}, {0.0f, -1.0f}); // beside the list
    EXPECT_NEAR(list.content->anchoredPosition.y, top, 0.01f);

    // Covers the whole canvas as a raycast target, so it takes the wheel at the same point that
    // scrolls the list in the first test.
    Image& popup = DefaultControls::CreateImage(*canvas, "Popup", Color::black());
    popup.raycastTarget = true;
    popup.GetComponent<RectTransform>()->Stretch();
    h.Step();
    Wheel(centre, {0.0f, -1.0f});
    EXPECT_NEAR(list.content->anchoredPosition.y, top, 0.01f);
}

TEST_F(ScrollWheelTest, AnOpenDropdownListScrollsByTheWheel) {
    std::vector<std::string> many;
    for (int i = 0; i < 17; ++i)
        many.push_back("Language " + std::to_string(i));
    DefaultControls::CreateDropdown(*canvas, "Languages", many);
    h.Press("Canvas/Languages");
    GameObject* shown = h.Find("Canvas/Dropdown List");
    ASSERT_NE(shown, nullptr);
    auto* scroll = shown->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const float before = scroll->verticalNormalizedPosition();
    // Aiming at the list's actual bounds keeps the test independent of where the dropdown opens.
    const Rect view = shown->GetComponent<RectTransform>()->screenBounds();
    Wheel(view.center(), {0.0f, -2.0f});
    EXPECT_LT(scroll->verticalNormalizedPosition(), before);
}

} // namespace
