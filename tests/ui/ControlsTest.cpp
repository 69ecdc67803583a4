/*
 * Works toggles, toggle groups, sliders, dropdowns and scroll views through pointer input and
 * through their setters. Listeners append what they hear to a list or count it, and the tests
 * compare that with the expected changes, so a missing, repeated or unwanted notification fails as
 * surely as a wrong value. Positions assume the 1920 x 1080 screen, whose centre is 960, 540.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ToggleGroup.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest() : canvas(&DefaultControls::CreateCanvas().transform()) {}
    void Tap(Vector2 at) {
        // Press and release are stepped separately so that the control sees them in two different
        // frames.
        Input::Queue({InputEvent::Type::PointerDown, at});
        h.Step();
        Input::Queue({InputEvent::Type::PointerUp, at});
        h.Step();
    }
    Harness h{Harness::EngineOnly()};
    Transform* canvas;
};

TEST_F(ControlsTest, AToggleFlipsOnClickAndShowsItsCheckmark) {
    Toggle& sound = DefaultControls::CreateToggle(*canvas, "Sound", "Sound");
    std::vector<bool> heard;
    sound.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    h.Step();
    EXPECT_FALSE(sound.graphic->enabled());
    h.Press("Canvas/Sound");
    // Press by path wants the object that holds the control, so the checkmark is refused. The Tap
    // below goes by position instead, and a pointer on the checkmark does reach the toggle.
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/Sound/Background/Checkmark"), "no enabled Button");
    EXPECT_TRUE(sound.isOn());
    EXPECT_TRUE(sound.graphic->enabled());
    Tap(sound.graphic->rectTransform()->screenCenter());
    EXPECT_FALSE(sound.isOn());
    sound.SetIsOnWithoutNotify(true);
    // The toggle is already on after the silent setter, so this changes nothing and is not heard;
    // the list holds just the two clicks.
    sound.SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, ToggleGroupsKeepOneOn) {
    auto& group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        Toggle& t = DefaultControls::CreateToggle(*canvas, "Tab" + std::to_string(i), "");
        // Spaced 200 units apart so that a tap on one tab's checkmark cannot land on another.
        t.GetComponent<RectTransform>()->anchoredPosition = {0.0f, 200.0f * static_cast<float>(i)};
        t.group = &group;
        tabs.push_back(&t);
    }
    tabs[0]->SetIsOn(true);
    // Turning on the third tab makes the group turn off the first.
    tabs[2]->SetIsOn(true);
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    Tap(tabs[2]->graphic->rectTransform()->screenCenter()); // the one on cannot be clicked off
    EXPECT_TRUE(tabs[2]->isOn());
    group.allowSwitchOff = true;
    Tap(tabs[2]->graphic->rectTransform()->screenCenter());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAlongItsLength) {
    Slider& volume = DefaultControls::CreateSlider(*canvas, "Volume"); // 420 wide, centred
    volume.minValue = 0.0f;
    volume.maxValue = 10.0f;
    std::vector<float> heard;
    volume.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    struct Case {
        float x;
        bool whole;
        float value;
    };
    // The slider spans 750 to 1170, so 1065 gives 315 / 420 * 10 = 7.5. With whole numbers 1010
    // gives 6.19, rounded to 6. Positions beyond either end clamp to 0 or 10.
    for (const Case c : {Case{960.0f + 105.0f, false, 7.5f}, Case{960.0f - 300.0f, false, 0.0f},
                         Case{960.0f + 50.0f, true, 6.0f}, Case{2000.0f, true, 10.0f}}) {
        volume.wholeNumbers = c.whole;
        // Each round starts with a press in the middle, which sets 5 before the drag; that is why
        // 5 comes before each result in the heard list.
        Input::Queue({InputEvent::Type::PointerDown, {960.0f, 540.0f}});
        h.Step();
        Input::Queue({InputEvent::Type::PointerMove, {c.x, 540.0f}}); // drags keep following it
        h.Step();
        Input::Queue({InputEvent::Type::PointerUp, {c.x, 540.0f}});
        h.Step();
        EXPECT_NEAR(volume.value(), c.value, 1e-4f) << c.x;
    }
    // The last value is the maximum, so the fill and the handle are both anchored at the far end,
    // 1.
    EXPECT_EQ(volume.fillRect->anchorMax.x, 1.0f);
    EXPECT_EQ(volume.handleRect->anchorMin.x, 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{5.0f, 7.5f, 5.0f, 0.0f, 5.0f, 6.0f, 5.0f, 10.0f}));
}

TEST_F(ControlsTest, SliderValuesAreClampedAndOnlyChangesAreHeard) {
    Slider& s = DefaultControls::CreateSlider(*canvas, "Slider");
    int heard = 0;
    s.onValueChanged.AddListener([&](float) { ++heard; });
    // The default range ends at 1, so 2 is clamped to 1 and heard once. Setting 1 again is no
    // change, and the 0.25 is set silently yet still moves the fill.
    s.SetValue(2.0f);
    EXPECT_EQ(s.value(), 1.0f);
    s.SetValue(1.0f);
    s.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.normalizedValue(), 0.25f);
    EXPECT_EQ(s.fillRect->anchorMax.x, 0.25f);
}

TEST_F(ControlsTest, ADropdownOpensItsListAndAPickSetsTheValue) {
    Dropdown& language =
        DefaultControls::CreateDropdown(*canvas, "Language", {"English", "Français", "Türkçe"});
    std::vector<int> heard;
    language.onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    h.Step();
    EXPECT_EQ(language.captionText->text, "English");

    h.Press("Canvas/Language");
    ASSERT_TRUE(language.isExpanded());
    // The open list hangs directly under the canvas, not under the dropdown, and its items are
    // numbered from 0.
    ASSERT_NE(h.Find("Canvas/Dropdown List/Content/Item 2"), nullptr);
    h.Press("Canvas/Dropdown List/Content/Item 2");
    // A frame passes after the pick before the list is expected to be gone from the scene.
    h.Step();
    EXPECT_FALSE(language.isExpanded());
    EXPECT_EQ(h.Find("Canvas/Dropdown List"), nullptr);
    EXPECT_EQ(language.value(), 2);
    EXPECT_EQ(language.captionText->text, "Türkçe");

    h.Press("Canvas/Language");
    h.Press("Canvas/Blocker"); // a click beside the list closes it unchanged
    h.Step();
    EXPECT_FALSE(language.isExpanded());
    // Past the last index, 2, the value stays at 2. Nothing changes, so heard gets no entry for
    // it.
    language.SetValue(9);
    EXPECT_EQ(language.value(), 2);
    language.SetValue(0);
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

TEST_F(ControlsTest, ALongDropdownListScrollsToShowTheChoice) {
    std::vector<std::string> many;
    for (int i = 0; i < 17; ++i)
        many.push_back("Option " + std::to_string(i));
    Dropdown& d = DefaultControls::CreateDropdown(*canvas, "Many", many);
    d.GetComponent<RectTransform>()->anchoredPosition = {0.0f, 400.0f};
    d.SetValueWithoutNotify(12);
    h.Press("Canvas/Many");
    // Nobody scrolls between the two presses, so the list has to open with the chosen item already
    // within reach. The value was 12 beforehand; the press going through is what matters.
    h.Press("Canvas/Dropdown List/Content/Item 12");
    EXPECT_EQ(d.value(), 12);
}

TEST_F(ControlsTest, AScrollViewDragsItsContentWithinBounds) {
    ScrollRect& list = DefaultControls::CreateScrollView(*canvas, "List"); // viewport 584 x 384
    list.horizontal = false;
    // Without inertia the content stays where the drag leaves it, so the positions below are
    // exact.
    list.inertia = false;
    DefaultControls::CreateImage(list.content->transform(), "Row", Color::white());
    const float start = list.content->anchoredPosition.y;
    EXPECT_EQ(list.verticalNormalizedPosition(), 1.0f); // content 800 tall, at its top

    Input::Queue({InputEvent::Type::PointerDown, {960.0f, 540.0f}});
    h.Step();
    Input::Queue({InputEvent::Type::PointerMove, {960.0f, 640.0f}});
    h.Step();
    // Content follows the pointer one to one: 100 pixels up moves it 100 units.
    EXPECT_NEAR(list.content->anchoredPosition.y, start + 100.0f, 0.01f);
    Input::Queue({InputEvent::Type::PointerMove, {960.0f, 2000.0f}});
    h.Step();
    Input::Queue({InputEvent::Type::PointerUp, {960.0f, 2000.0f}});
    h.Step();
    // The far drag stops at the end of the range, content minus viewport: 800 - 384 = 416. The
    // normalized position runs from 1 at the top to 0 at the bottom, so 0.5 below is 208.
    EXPECT_NEAR(list.content->anchoredPosition.y, start + 800.0f - 384.0f, 0.01f);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0.0f, 1e-4f);
    list.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->anchoredPosition.y, start + 208.0f, 0.01f);
}

} // namespace
