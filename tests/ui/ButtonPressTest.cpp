/*
 * Drives a button inside a panel through real pointer events and through Harness::Press, and
 * counts what its click listener hears. The fixture builds canvas, panel and button, and the tests
 * then change one condition at a time. Input is queued first and takes effect when a frame is
 * stepped, so a press and its release each get a frame of their own.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

class ButtonPressTest : public ::testing::Test {
  protected:
    ButtonPressTest() {
        GameObject& canvas = DefaultControls::CreateCanvas();
        panel =
            &DefaultControls::CreateImage(canvas.transform(), "PausePanel", DefaultControls::kPanel)
                 .gameObject();
        panel->GetComponent<RectTransform>()->sizeDelta = {900.0f, 700.0f};
        resume = &DefaultControls::CreateButton(panel->transform(), "ButtonResume", "Resume");
        resume->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 120.0f};
        resume->onClick.AddListener([this] { ++clicks; });
    }
    void Pointer(InputEvent::Type type, Vector2 at) {
        Input::Queue({type, at});
        h.Step();
    }
    Vector2 Centre() const { return resume->GetComponent<RectTransform>()->screenCenter(); }

    // Declared first, so the engine exists before the constructor body creates objects in it.
    Harness h{Harness::EngineOnly()};
    GameObject* panel = nullptr;
    Button* resume = nullptr;
    int clicks = 0;
};

TEST_F(ButtonPressTest, PressByPathClicksOnce) {
    h.Press("Canvas/PausePanel/ButtonResume");
    EXPECT_EQ(clicks, 1);
    // Further frames without input must not repeat the click.
    h.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPressTest, PressByPathFailsWhenTheButtonCannotBePressed) {
    // EXPECT_NONFATAL_FAILURE passes when the statement raises exactly one non-fatal failure
    // containing the given text, so these lines check how Press reports a refusal.
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel/ButtonQuit"), "no active object");
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel"), "no enabled Button");
    resume->interactable = false;
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel/ButtonResume"), "not interactable");
    // Each obstacle is undone before the next is set up, so that a refusal has a single cause. The
    // CanvasGroup sits on the panel, yet it blocks the button below it.
    resume->interactable = true;
    panel->AddComponent<CanvasGroup>().interactable = false;
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel/ButtonResume"), "not interactable");
    panel->GetComponent<CanvasGroup>()->interactable = true;
    panel->SetActive(false);
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel/ButtonResume"), "no active object");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPressTest, PressByPathFailsWhenSomethingCoversTheButton) {
    GameObject& canvas = *GameObject::Find("Canvas");
    DefaultControls::CreateImage(canvas.transform(), "Popup", Color::white())
        .GetComponent<RectTransform>()
        ->Stretch();
    // The popup is created after the panel and stretched over the canvas, so it lies on top; the
    // message has to name it.
    EXPECT_NONFATAL_FAILURE(h.Press("Canvas/PausePanel/ButtonResume"),
                            "covered at its centre by Popup");
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPressTest, AClickNeedsTheReleaseOverTheSameButton) {
    struct Case {
        Vector2 releaseOffset;
        int clicks;
    };
    // The first two offsets stay within the button. The others leave even the 900 x 700 panel: 120
    // + 300 = 420 is past its half height of 350, and 500 past its half width of 450.
    for (const Case c : {Case{{0.0f, 0.0f}, 1}, Case{{150.0f, 40.0f}, 1}, Case{{0.0f, 300.0f}, 0},
                         Case{{500.0f, 0.0f}, 0}}) {
        clicks = 0;
        Pointer(InputEvent::Type::PointerDown, Centre());
        EXPECT_TRUE(resume->isPressed());
        Pointer(InputEvent::Type::PointerUp, Centre() + c.releaseOffset);
        EXPECT_EQ(clicks, c.clicks) << c.releaseOffset.x << ", " << c.releaseOffset.y;
        // The pressed state ends with the release, whether or not it made a click.
        EXPECT_FALSE(resume->isPressed());
    }
}

TEST_F(ButtonPressTest, APressTintsTheButtonAndADisabledOneIsGreyed) {
    const Graphic* image = resume->targetGraphic.get();
    Pointer(InputEvent::Type::PointerDown, Centre());
    EXPECT_EQ(image->tint(), resume->colors.pressedColor);
    Pointer(InputEvent::Type::PointerUp, Centre());
    EXPECT_EQ(image->tint(), resume->colors.normalColor);
    resume->interactable = false;
    h.Step();
    EXPECT_EQ(image->tint(), resume->colors.disabledColor);
    // Looks at the drawn command too, so the tint is checked as far as the output and not just on
    // the component.
    EXPECT_EQ(h.DrawnFrame().ByObject("ButtonResume").at(0)->color.a,
              resume->colors.disabledColor.a);
}

TEST_F(ButtonPressTest, AListenerWithAnOwnerStopsWithIt) {
    GameObject& owner = GameObject::Create("Listener");
    int owned = 0;
    resume->onClick.AddListener(owner, [&] { ++owned; });
    h.Press("Canvas/PausePanel/ButtonResume");
    Destroy(owner);
    // A frame passes after Destroy before the second press. That press reaches the fixture's
    // listener, giving clicks 2, but no longer the owned one.
    h.Step();
    h.Press("Canvas/PausePanel/ButtonResume");
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(clicks, 2);
}

} // namespace
