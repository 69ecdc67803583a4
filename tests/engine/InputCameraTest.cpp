/*
 * Queues input events, advances the engine one frame with the harness's Step, and checks what the
 * static Input calls report for that frame. Events take effect only at the next Step, so the tests
 * alternate between queueing, stepping and reading. The later tests leave input aside and check
 * the camera's pixel-to-world mapping and what reparenting does to a transform.
 */
#include "support/Harness.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Screen.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

// A snapshot of button 0 and touch 0 taken together, so one frame can be checked as a whole.
struct Frame {
    bool down, held, up;
    int touches;
    TouchPhase phase;
};

class InputTest : public ::testing::Test {
  protected:
    // GetTouch(0) is asked for only when a touch exists. With none, phase is filled with Canceled,
    // so check touches before reading meaning into phase.
    Frame Read() const {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount(),
                Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled};
    }
    void Queue(InputEvent::Type t, Vector2 p) { Input::Queue({t, p}); }
    Harness h{Harness::EngineOnly()};
};

TEST_F(InputTest, TheLeftButtonIsTouchZeroAndThePrimaryPointer) {
    using T = InputEvent::Type;
    Queue(T::PointerDown, {100, 100});
    h.Step();
    Frame f = Read();
    EXPECT_TRUE(f.down && f.held && !f.up);
    ASSERT_EQ(f.touches, 1);
    EXPECT_EQ(f.phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // A Step with no new events: the press edge lasts one frame, while the held state carries on.
    h.Step();
    f = Read();
    EXPECT_TRUE(!f.down && f.held);
    EXPECT_EQ(f.phase, TouchPhase::Stationary);

    Queue(T::PointerMove, {130, 90});
    h.Step();
    EXPECT_EQ(Read().phase, TouchPhase::Moved);
    // The delta is measured from the previous frame's position: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 90, 0}));

    Queue(T::PointerUp, {130, 90});
    h.Step();
    f = Read();
    // The Ended touch is still listed on the release frame and disappears one Step later.
    EXPECT_TRUE(!f.held && f.up);
    EXPECT_EQ(f.phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(Read().touches, 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Queue(InputEvent::Type::PointerDown, {5, 5});
    // Both events are waiting before a single Step. The release has to be held over to the next
    // frame, or game code polling once per frame could miss half of the click.
    Queue(InputEvent::Type::PointerUp, {5, 5});
    h.Step();
    EXPECT_TRUE(Read().down);
    EXPECT_FALSE(Read().up);
    h.Step();
    EXPECT_TRUE(Read().up);
}

// The pointer stays down throughout, so the key's touch sits at index 1 and one touch remains at
// the end.
TEST_F(InputTest, SpaceHoldsASecondFingerOnTheLowerRight) {
    Queue(InputEvent::Type::PointerDown, {100, 500});
    Input::Queue({InputEvent::Type::KeyDown, {}, KeyCode::Space});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch shield = Input::GetTouch(1);
    EXPECT_EQ(shield.fingerId, 1);
    EXPECT_EQ(shield.phase, TouchPhase::Began);
    EXPECT_GT(shield.position.x, static_cast<float>(Screen::width()) / 2.0f);
    // Below half the height means the lower part of the screen, as screen y grows upwards.
    EXPECT_LT(shield.position.y, static_cast<float>(Screen::height()) / 2.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    h.Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::Queue({InputEvent::Type::KeyUp, {}, KeyCode::Space});
    h.Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, EscapeIsTheBackKey) {
    Input::Queue({InputEvent::Type::KeyDown, {}, KeyCode::Escape});
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // No KeyUp was queued, so only the one-frame edge goes away.
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST(CameraTest, MapsScreenPixelsToTheWorldAndBack) {
    Harness h(Harness::EngineOnly()); // 1920x1080
    GameObject& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition({1, 2, -10});
    auto& cam = go.AddComponent<Camera>();
    // Half the view height in world units, so 540 pixels cover 5 units: 108 pixels per unit.
    cam.orthographicSize = 5.0f;
    ASSERT_EQ(Camera::main(), &cam);
    const Vector3 centre = cam.ScreenToWorldPoint({960, 540, 0});
    EXPECT_NEAR(centre.x, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-5f);
    const Vector3 corner = cam.ScreenToWorldPoint({0, 0, 0});
    // The half width is 5 * 16 / 9 = 8.889, which puts the left edge at 1 - 8.889 = -7.889. The
    // bottom is 2 - 5 = -3.
    EXPECT_NEAR(corner.x, 1.0f - 5.0f * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(corner.y, -3.0f, 1e-5f);
    // At 108 pixels per unit this point lies at pixel (960 + 2.5 * 108, 540 - 3 * 108) = (1230,
    // 216).
    const Vector3 back = cam.WorldToScreenPoint({3.5f, -1.0f, 0});
    const Vector3 again = cam.ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 3.5f, 1e-4f);
    EXPECT_NEAR(again.y, -1.0f, 1e-4f);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseAndPathsFindChildren) {
    Harness h(Harness::EngineOnly());
    GameObject& a = GameObject::Create("A");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalScale({-1, 1, 1});
    a.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({10, 1, 0});
    GameObject::Create("fireAnim", &b.transform());
    // The new parent is turned 90 degrees and mirrored in x, so b needs local position (-1, 0, 0):
    // the scale makes it (1, 0, 0), the turn (0, 1, 0), and the offset (10, 1, 0).
    b.transform().SetParent(&a.transform());
    const Vector3 p = b.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    // Transform::Find takes a path relative to the transform, whereas GameObject::Find starts with
    // the root's name.
    EXPECT_EQ(a.transform().Find("B/fireAnim"), &b.transform().GetChild(0));
    EXPECT_EQ(GameObject::Find("A/B/fireAnim"), &b.transform().GetChild(0).gameObject());
    EXPECT_EQ(a.transform().Find("B/nothing"), nullptr);
    b.transform().SetParent(nullptr);
    EXPECT_NEAR(b.transform().position().y, 1.0f, 1e-5f);
    EXPECT_EQ(a.transform().childCount(), 0);
}

} // namespace
