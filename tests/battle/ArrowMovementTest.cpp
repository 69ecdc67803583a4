/*
 * Plays touch gestures against one player arrow at a time and checks how it aims, launches, flies
 * and disappears. A test usually makes an arrow with MakeArrow, lets the throw interval pass with
 * WaitForBow, then gestures through the harness. MakeArrow also stores the new object in the
 * shared reference that body() and angle() read, so both speak of the arrow made last. Launch
 * checks go on to StepPhysics, because a launch shows in the velocity only after a physics step.
 */
#include "battle/player/ArrowMovement.hpp"
#include "archery/FlightTurn.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Mathf;
using engine::Vector3;
using testing_support::Harness;

namespace {

// One arrow on its own under a camera at the origin: no battle controller, so nothing blocks
// the shot and no bow is drawn.
class ArrowMovementTest : public ::testing::Test {
  protected:
    // The templates are registered here, ahead of the first MakeArrow, which loads an arrow by its
    // path.
    ArrowMovementTest() : h(Harness::EngineOnly()) {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>();
        ArrowTemplates::Register();
    }
    // Checked while the harness member still lives, so an error logged anywhere in a test body
    // fails that test.
    ~ArrowMovementTest() override { EXPECT_EQ(h.errorCount(), 0); }

    // Replaces the fixture's reference, so an earlier arrow can then be reached only through the
    // reference its own call returned. The one frame run here lets the new arrow start up before a
    // test looks at it.
    ArrowMovement& MakeArrow(const char* path = "Single/arrowNormal") {
        GameObject& go = engine::Instantiate(*engine::Resources::Load(path));
        arrow = go;
        h.Step();
        return *go.GetComponent<ArrowMovement>();
    }
    // Runs frames up to and including the next physics step.
    void StepPhysics() {
        // Counts physics steps rather than frames, since a frame need not contain one. The loop
        // has no frame limit and relies on physics still stepping.
        const auto steps = engine::PhysicsModule::Current()->stepCount();
        while (engine::PhysicsModule::Current()->stepCount() == steps)
            h.Step();
    }
    // Past the throw interval of the arrow made last.
    void WaitForBow() { h.RunFor(1.05); }

    // Pulls from the press point to the release point in a single drag. The arrow flies the
    // opposite way, from the release point towards the press point, and the distance between them
    // sets its force.
    void Shoot(Vector3 from, Vector3 to) {
        h.Touch(from);
        h.Drag(to);
        h.Release(to);
    }

    ArrowMovement* movement() const {
        GameObject* go = arrow.get();
        return go ? go->GetComponent<ArrowMovement>() : nullptr;
    }
    // Needs a living arrow: neither this nor angle() checks the reference before using it.
    engine::Rigidbody2D& body() const { return *arrow->GetComponent<engine::Rigidbody2D>(); }
    // In degrees. Tests compare it through DeltaAngle, so that 276 and -84 count as the same
    // heading.
    float angle() const { return arrow->transform().eulerAngles().z; }

    Harness h;
    // Reads as false once the arrow has been destroyed, which is how a test sees that it was
    // removed.
    engine::Ref<GameObject> arrow;
};

// Unit vector at an angle counted counterclockwise from the right. Tests subtract it from the
// press point, because pulling back along it aims the shot along it.
Vector3 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad), 0.0f};
}

} // namespace

TEST_F(ArrowMovementTest, NockedArrowIsInvisibleAndKinematicAndNamedOncePerArrow) {
    ArrowMovement& first = MakeArrow();
    EXPECT_FALSE(first.isThrown);
    EXPECT_TRUE(body().isKinematic());
    const auto* sprite = first.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color.a, 0.0f);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(first.gameObject().name.rfind("Arrow_", 0), 0u);
    EXPECT_NE(first.gameObject().name.find("AA"), std::string::npos);
    const std::string firstName = first.gameObject().name;
    ArrowMovement& second = MakeArrow();
    EXPECT_NE(second.gameObject().name, firstName);
}

TEST_F(ArrowMovementTest, ReleaseLaunchesWithTheClampedDragLengthAlongTheAim) {
    // The force is 20 times the pull, held between 10 and 30: 0.3 would give 6 and is raised to
    // 10, 1.2 gives 24, and 2.0 would give 40 and is cut to 30.
    const struct { float length, force; } cases[] = {{0.3f, 10.0f}, {1.2f, 24.0f}, {2.0f, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ArrowMovement& a = MakeArrow();
        WaitForBow();
        const Vector3 start{-2.0f, 0.0f, 0.0f};
        Shoot(start, start - Direction(20.0f) * c.length);
        ASSERT_TRUE(a.isThrown);
        // The force turns into velocity only in a physics step, so the velocity read before this
        // would not show the launch.
        StepPhysics();
        // One step of the force plus one of gravity.
        const engine::Vector2 v = body().velocity();
        // The force acts for one step of 0.02 s: 24 * 0.02 / 0.0347 is about 13.8. Gravity is
        // taken off the vertical part alone, below.
        const float speed = c.force * 0.02f / 0.0347f;
        EXPECT_NEAR(v.x, Direction(20.0f).x * speed, 1e-2f);
        EXPECT_NEAR(v.y, Direction(20.0f).y * speed - 9.81f * 0.02f, 2e-2f);
        engine::Destroy(*arrow);
    }
}

TEST_F(ArrowMovementTest, ReleaseWithinTheThrowIntervalLaunchesNothing) {
    ArrowMovement& a = MakeArrow();
    // Half a second is well short of the wait in WaitForBow. The pull that follows is about 1.1
    // long and lies inside the aiming area, so only the timing can refuse it.
    h.RunFor(0.5);
    Shoot({-2.0f, 0.0f, 0.0f}, {-3.0f, -0.5f, 0.0f});
    EXPECT_FALSE(a.isThrown);
    EXPECT_TRUE(body().isKinematic());
    EXPECT_EQ(a.bowState, 0);
}

TEST_F(ArrowMovementTest, PressOutsideTheAimingAreaNeverAimsOrShoots) {
    const struct {
        Vector3 press;
    } cases[] = {{{1.0f, -1.0f, 0.0f}}, {{-3.6f, 3.1f, 0.0f}}, {{0.0f, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << ", " << c.press.y);
        ArrowMovement& a = MakeArrow();
        WaitForBow();
        h.Touch(c.press);
        // The finger moves into the aiming area and is released there, which shows that the press
        // point decides: a gesture begun outside does not become valid on the way.
        h.Drag({-1.0f, -1.0f, 0.0f});
        h.Drag({-2.5f, -2.0f, 0.0f});
        h.Release({-2.5f, -2.0f, 0.0f});
        EXPECT_FALSE(a.isThrown);
        EXPECT_EQ(a.lookDir, Vector3::zero());
        EXPECT_EQ(a.trajectorySpeed, 0.0f);
        engine::Destroy(*arrow);
    }
}

TEST_F(ArrowMovementTest, AimingAreaIsTheLeftHalfWithoutTheTopLeftCorner) {
    // The points sit close to the borders. The middle line x = 0 is already outside while -0.01 is
    // inside. In the corner, -3.6 is outside at height 3.1 but inside at 2.9, and x = -3.5 exactly
    // still counts as inside.
    const struct {
        Vector3 p;
        bool inside;
    } cases[] = {{{-1.0f, 0.0f}, true},   {{0.0f, 0.0f}, false}, {{-3.6f, 3.1f}, false},
                 {{-3.4f, 3.1f}, true},   {{-3.6f, 2.9f}, true}, {{-3.5f, 4.0f}, true},
                 {{-0.01f, -4.0f}, true}, {{2.0f, -2.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(ArrowMovement::InAimingArea(c.p), c.inside);
    }
}

TEST_F(ArrowMovementTest, ReleaseOutsideTheAimingAreaShootsNothing) {
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    h.Touch({-1.0f, 0.0f, 0.0f});
    h.Drag({-2.0f, -0.5f, 0.0f});
    // The first drag is a valid aim, so it is the end of the gesture on the right half that
    // cancels the shot.
    h.Drag({0.5f, -0.5f, 0.0f});
    h.Release({0.5f, -0.5f, 0.0f});
    EXPECT_FALSE(a.isThrown);
}

TEST_F(ArrowMovementTest, DragForwardKeepsThePreviousAim) {
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    const Vector3 start{-2.0f, 0.0f, 0.0f};
    h.Touch(start);
    h.Drag(start - Direction(30.0f));
    // The aim is the reversed pull: dragging back along 30 degrees gives a direction of 30
    // degrees.
    const Vector3 aim = a.lookDir;
    EXPECT_NEAR(aim.x, Direction(30.0f).x, 1e-4f);
    // Ahead of the press point but still at x = -1.5, inside the aiming area, so it is the forward
    // direction that leaves the aim alone.
    h.Drag(start + Vector3{0.5f, 0.2f, 0.0f});
    EXPECT_EQ(a.lookDir, aim);
    // Straight down has no backward part, and that border case keeps the old aim as well.
    h.Drag(start + Vector3{0.0f, -1.0f, 0.0f});
    EXPECT_EQ(a.lookDir, aim);
}

TEST_F(ArrowMovementTest, PullStateFollowsTheDragLength) {
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    const Vector3 start{-1.0f, 0.0f, 0.0f};
    h.Touch(start);
    // The speed follows the same rule as the launch force: 0.4 * 20 is 8 and is raised to 10,
    // while 1.6 * 20 is 32 and is cut to 30. The last row shortens the pull again, to show that
    // the state also goes back down.
    const struct {
        float length;
        int state;
        float speed;
    } steps[] = {
        {0.4f, 1, 10.0f}, {0.8f, 2, 16.0f}, {1.25f, 3, 25.0f}, {1.6f, 4, 30.0f}, {0.3f, 1, 10.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.length);
        h.Drag(start - Direction(10.0f) * s.length);
        EXPECT_EQ(a.bowState, s.state);
        EXPECT_NEAR(a.trajectorySpeed, s.speed, 1e-3f);
    }
}

TEST_F(ArrowMovementTest, AimBeyondEightyFiveDegreesTurnsNothing) {
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    const Vector3 start{-1.0f, 0.0f, 0.0f};
    h.Touch(start);
    // The rows run within one gesture and build on each other. An aim of 86 is refused, so the
    // arrow keeps the 84 of the row before, and likewise -86 leaves it at -84. Reordering the rows
    // changes the expected angles.
    const struct {
        float aim, angle;
    } steps[] = {{84, 84},
                 {86, 84},
                 {40, 40},
                 {0, 0},
                 {-40, -40},
                 {-84, -84},
                 {-86, -84},
                 // A swing of more than 90 degrees in one frame lands on the mirrored branch,
                 // outside the window.
                 {60, -84}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.aim);
        h.Drag(start - Direction(s.aim));
        EXPECT_NEAR(Mathf::DeltaAngle(angle(), s.angle), 0.0f, 1e-2f);
    }
    EXPECT_FALSE(a.isThrown);
}

TEST_F(ArrowMovementTest, FlyingArrowPointsAlongItsVelocity) {
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    Shoot({-2.0f, 0.0f, 0.0f}, {-3.5f, -1.0f, 0.0f});
    ASSERT_TRUE(a.isThrown);
    // The heading is compared on each of 60 frames, since gravity keeps bending the path and a
    // turn made only at the launch would soon be off by more than half a degree.
    for (int frame = 0; frame < 60; ++frame) {
        h.Step();
        SCOPED_TRACE(frame);
        const engine::Vector2 v = body().velocity();
        EXPECT_NEAR(Mathf::DeltaAngle(angle(), std::atan2(v.y, v.x) * Mathf::Rad2Deg), 0.0f, 0.5f);
    }
}

TEST_F(ArrowMovementTest, WhileTimeStandsStillAFlyingArrowStillTurnsAndInputIsIgnored) {
    MakeArrow();
    WaitForBow();
    Shoot({-2.0f, 0.0f, 0.0f}, {-3.5f, -1.0f, 0.0f});
    h.Step(3);
    engine::Time::SetTimeScale(0.0f);
    // Set by hand so that the arrow has a clear new heading to turn to: equal parts right and down
    // make -45 degrees.
    body().SetVelocity({3.0f, -3.0f});
    h.Step();
    EXPECT_NEAR(Mathf::DeltaAngle(angle(), -45.0f), 0.0f, 0.5f);
    engine::Time::SetTimeScale(1.0f);

    ArrowMovement& nocked = MakeArrow();
    // The wait comes before time is stopped, so the throw interval is over and cannot be the
    // reason why the gesture is ignored.
    WaitForBow();
    engine::Time::SetTimeScale(0.0f);
    Shoot({-2.0f, 0.0f, 0.0f}, {-3.5f, -1.0f, 0.0f});
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(nocked.isThrown);
    EXPECT_EQ(nocked.lookDir, Vector3::zero());
}

TEST_F(ArrowMovementTest, ArrowBelowTheScreenIsRemoved) {
    MakeArrow();
    WaitForBow();
    Shoot({-2.0f, 0.0f, 0.0f}, {-2.3f, 0.0f, 0.0f});
    // Placed low by hand instead of waiting for the whole flight. The shot was level, so within
    // the next second gravity alone takes it about 4.9 further down.
    arrow->transform().SetPosition({-5.0f, -5.9f, 0.0f});
    h.RunFor(1.0);
    EXPECT_FALSE(arrow);
}

TEST_F(ArrowMovementTest, ChukonuShootsThreeArrowsAtFullStrengthTwoTenthsApart) {
    GameObject::Create("inventory").AddComponent<InventoryController>();
    // Lets the new component start before its instance is used.
    h.Step();
    InventoryController::instance()->currentBow = BowType::Chukonu;
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    const Vector3 start{-2.0f, 0.0f, 0.0f};
    h.Touch(start);
    // With the rule for other bows a pull of 0.2 would be the weakest state. Here it must give the
    // strongest one.
    h.Drag(start - Direction(15.0f) * 0.2f);
    EXPECT_EQ(a.bowState, 4);
    h.Release(start - Direction(15.0f) * 0.2f);
    ASSERT_TRUE(a.isThrown);

    auto thrown = [] {
        int n = 0;
        for (ArrowMovement* m : engine::FindObjectsOfType<ArrowMovement>())
            n += m->isThrown ? 1 : 0;
        return n;
    };
    // All three arrows exist as soon as the finger lifts, but only the first is thrown. The others
    // wait their turn.
    EXPECT_EQ(engine::FindObjectsOfType<ArrowMovement>().size(), 3u);
    EXPECT_EQ(thrown(), 1);
    // The checks close in on each launch from both sides: the second falls between 0.17 and 0.22 s
    // after the release, the third between 0.37 and 0.42 s.
    h.RunFor(0.17);
    EXPECT_EQ(thrown(), 1);
    h.RunFor(0.05);
    EXPECT_EQ(thrown(), 2);
    h.RunFor(0.15);
    EXPECT_EQ(thrown(), 2);
    h.RunFor(0.05);
    EXPECT_EQ(thrown(), 3);
    // The third arrow has only just been thrown and may have no velocity yet.
    StepPhysics();
    const float full = 30.0f * 0.02f / 0.0347f;
    for (ArrowMovement* m : engine::FindObjectsOfType<ArrowMovement>()) {
        const auto* b = m->GetComponent<engine::Rigidbody2D>();
        // Only the horizontal part is compared, because gravity has pulled on the three arrows for
        // different times. The 5 percent of slack leaves a bound of about 15.9.
        EXPECT_GT(b->velocity().x, Direction(15.0f).x * full * 0.95f);
    }
}

TEST_F(ArrowMovementTest, PreviewFollowsTheEquipmentAndGoesAtTheLaunch) {
    GameObject::Create("inventory").AddComponent<InventoryController>();
    h.Step();
    InventoryController& inventory = *InventoryController::instance();
    // The number of preview segments depends on both the items and the bow: the same item gives 2
    // with one bow and 10 with another.
    const struct {
        BowType bow;
        std::vector<ItemType> items;
        size_t segments;
    } cases[] = {{BowType::Bow1, {}, 0u},
                 {BowType::Bow3, {ItemType::HawkEye}, 2u},
                 {BowType::Standard, {ItemType::HawkEye}, 10u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bow));
        // The equipment is in place before the arrow is made, so the arrow sees this case's values
        // whenever it reads them.
        inventory.currentBow = c.bow;
        inventory.currentItems = c.items;
        ArrowMovement& a = MakeArrow();
        WaitForBow();
        const Vector3 start{-2.0f, 0.0f, 0.0f};
        h.Touch(start);
        h.Drag(start - Vector3{1.6f, 0.0f, 0.0f});
        h.Step();
        EXPECT_EQ(engine::FindObjectsOfType<engine::LineRenderer>().size(), c.segments);
        h.Release(start - Vector3{1.6f, 0.0f, 0.0f});
        EXPECT_TRUE(a.isThrown);
        h.Step();
        EXPECT_TRUE(engine::FindObjectsOfType<engine::LineRenderer>().empty());
        engine::Destroy(*arrow);
    }
}

TEST_F(ArrowMovementTest, ChukonuWithASecondFingerDownFollowsTheDragLength) {
    GameObject::Create("inventory").AddComponent<InventoryController>();
    h.Step();
    InventoryController::instance()->currentBow = BowType::Chukonu;
    ArrowMovement& a = MakeArrow();
    WaitForBow();
    const Vector3 start{-2.0f, 0.0f, 0.0f};
    h.Touch(start);
    // The key takes the part of the second finger. It goes down after the touch, so the first
    // finger still owns the aim.
    h.PressKey(engine::KeyCode::Space);
    h.Drag(start - Direction(15.0f) * 0.4f);
    // The same bow without the key stands at state 4 for an even shorter pull.
    EXPECT_EQ(a.bowState, 1);
    h.Drag(start - Direction(15.0f) * 1.2f);
    EXPECT_EQ(a.bowState, 3);
    h.Release(start - Direction(15.0f) * 1.2f);
    h.ReleaseKey(engine::KeyCode::Space);
    EXPECT_TRUE(a.isThrown);
    // The second finger changes the strength only. The shot still consists of three arrows.
    EXPECT_EQ(engine::FindObjectsOfType<ArrowMovement>().size(), 3u);
}
