/*
 * Checks when a pointer counts as being over the interface, which lets a game tell presses on its
 * controls from presses on the scene. Elements are hit by their place, their raycast settings,
 * their visibility and the masks around them. Most checks move the pointer, step a frame and ask
 * EventSystem; the mask test asks UiModule for the object hit at a point.
 */
#include "support/Harness.hpp"

#include "platform/engine/EventSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiModule.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

// A shield button on the lower right, a score text on the left, nothing in the middle.
class PointerOverInterfaceTest : public ::testing::Test {
  protected:
    PointerOverInterfaceTest() {
        GameObject& canvas = DefaultControls::CreateCanvas();
        shield = &DefaultControls::CreateButton(canvas.transform(), "Shield", "");
        // On a 1920 x 1080 canvas this centres the shield at 1440, 270 and the score below at 480,
        // 540, the points the tests probe.
        shield->GetComponent<RectTransform>()->Place({0.75f, 0.25f}, {}, {300.0f, 300.0f});
        score = &DefaultControls::CreateText(canvas.transform(), "Score", "1200", 60);
        score->GetComponent<RectTransform>()->Place({0.25f, 0.5f}, {}, {300.0f, 300.0f});
    }
    bool OverAt(Vector2 p) {
        Input::Queue({InputEvent::Type::PointerMove, p});
        // The queued move takes effect in this frame, so the question has to come after it.
        h.Step();
        return EventSystem::IsPointerOverGameObject();
    }
    Harness h{Harness::EngineOnly()};
    Button* shield = nullptr;
    Text* score = nullptr;
};

TEST_F(PointerOverInterfaceTest, OnlyRaycastTargetsCountAsInterface) {
    EXPECT_TRUE(OverAt({1440.0f, 270.0f}));
    EXPECT_FALSE(OverAt({480.0f, 540.0f})); // text does not catch the pointer
    EXPECT_FALSE(OverAt({960.0f, 540.0f}));
    score->raycastTarget = true;
    EXPECT_TRUE(OverAt({480.0f, 540.0f}));
}

TEST_F(PointerOverInterfaceTest, HiddenOrLetThroughElementsDoNotCount) {
    shield->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_FALSE(OverAt({1440.0f, 270.0f}));
    // Each way of hiding the shield is undone before the next, so that each one alone must let the
    // pointer through.
    shield->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    shield->GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(OverAt({1440.0f, 270.0f}));
    shield->GetComponent<Image>()->SetEnabled(true);
    shield->gameObject().SetActive(false);
    EXPECT_FALSE(OverAt({1440.0f, 270.0f}));
}

// Space is a second finger on the lower right (the shield side).
TEST_F(PointerOverInterfaceTest, EachFingerIsTestedWhereItIs) {
    Input::Queue({InputEvent::Type::PointerDown, {960.0f, 540.0f}});
    Input::Queue({InputEvent::Type::KeyDown, {}, KeyCode::Space});
    h.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    // No third finger is down, and an unknown finger is over nothing.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    shield->GetComponent<RectTransform>()->anchoredPosition = {0.0f, 400.0f};
    // No frame runs after the shield moves up by 400, so the answer has to come from its present
    // place and not from a result kept from the last step.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
}

TEST_F(PointerOverInterfaceTest, MasksClipWhatThePointerReaches) {
    ScrollRect& list = DefaultControls::CreateScrollView(*shield->transform().parent(), "List");
    list.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {400.0f, 400.0f});
    Image& row = DefaultControls::CreateImage(list.content->transform(), "Row", Color::white());
    // Pinned by its top edge, the row covers 600 to 700 units below the content's top, beyond a
    // list 400 high. At -100 it covers 100 to 200 and is in view.
    row.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -600.0f}, {200.0f, 100.0f});
    // The row lies below the viewport: hidden and not hit.
    EXPECT_EQ(h.runtime().GetModule<UiModule>()->Raycast(row.rectTransform()->screenCenter()),
              nullptr);
    row.GetComponent<RectTransform>()->anchoredPosition = {0.0f, -100.0f};
    EXPECT_EQ(h.runtime().GetModule<UiModule>()->Raycast(row.rectTransform()->screenCenter()),
              &row.gameObject());
}

} // namespace
