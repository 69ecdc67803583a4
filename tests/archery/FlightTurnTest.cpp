/*
 * Checks how an arrow is turned to follow its flight. The turn depends on the arrow's present pose
 * as well as on the direction: within 90 degrees of its right axis it points along the direction,
 * beyond that it lands half a turn away. The tests cover each branch with single turns, then feed
 * each result into the next frame to show that a flight stays on its branch. The aim window and
 * the version that writes to a transform come last.
 */
#include "archery/FlightTurn.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using testing_support::Harness;

namespace {

Vector3 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad), 0.0f};
}

// The arrow's pose is handed over as its up axis. At 90 degrees that is (-1, 0, 0), while the
// right axis points straight up.
Vector3 UpOf(float screenAngle) {
    return Quaternion::Euler(0.0f, 0.0f, screenAngle) * Vector3::up();
}

// Compares along the shortest way round, so 315 and -45 count as equal and it does not matter
// which form an angle comes in.
void ExpectAngle(float actual, float expected) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, 1e-2f) << actual;
}

} // namespace

TEST(FlightTurn, ArrowFacingTheDirectionPointsAlongIt) {
    // Directions within 90 degrees of the arrow's right axis: the turn is atan2(y, x).
    const struct {
        float current, direction;
    } cases[] = {{0, 0},   {0, 30},   {0, 60},   {0, 85},    {0, 330}, {0, 275},
                 {30, 10}, {45, 120}, {315, 30}, {350, 280}, {90, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.direction);
        // For 315 -> 30 the right axis is 75 degrees from the direction, so the result is plainly
        // 30.
        const Quaternion turn = FlightTurn::Toward(Direction(c.direction), UpOf(c.current));
        ExpectAngle(FlightTurn::ScreenAngle(turn), c.direction);
        // With x and y at zero the quaternion turns about z alone and the arrow stays in the
        // screen plane.
        EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
        EXPECT_NEAR(turn.y, 0.0f, 1e-6f);
    }
}

TEST(FlightTurn, ArrowFacingAwayLandsOnTheMirroredBranch) {
    // More than 90 degrees between the arrow's right axis and the direction: the turn is
    // atan2(y, x) + 180, not the plain angle.
    const struct {
        float current, direction, expected;
    } cases[] = {{0, 135, 315},  {0, 180, 0},   {0, 225, 45},   {0, 95, 275},
                 {315, 60, 240}, {180, 0, 180}, {180, 30, 210}, {90, 225, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.direction);
        // For 315 -> 60 the gap is 105 degrees, so the result is 60 + 180 = 240.
        const Quaternion turn = FlightTurn::Toward(Direction(c.direction), UpOf(c.current));
        ExpectAngle(FlightTurn::ScreenAngle(turn), c.expected);
    }
}

TEST(FlightTurn, LeftwardFlightStaysOnTheMirroredBranchForTheWholeFlight) {
    // An unrotated arrow launched up and to the left, then falling: each frame turns it from
    // the previous frame's pose.
    Vector3 up = Vector3::up();
    // Starts at 135 degrees with the arrow at 0, which selects the mirrored branch. From then on
    // the right axis points almost opposite to the velocity, so the gap stays near 180 and never
    // comes close to 90.
    Vector3 velocity{-5.0f, 5.0f, 0.0f};
    for (int frame = 0; frame < 80; ++frame) {
        SCOPED_TRACE(frame);
        const Quaternion turn = FlightTurn::Toward(velocity, up);
        const float plain = std::atan2(velocity.y, velocity.x) * Mathf::Rad2Deg;
        // The plain angle jumps from 180 to -180 as the velocity tips below the horizontal;
        // ExpectAngle ignores that whole turn.
        ExpectAngle(FlightTurn::ScreenAngle(turn), plain + 180.0f);
        up = turn * Vector3::up();
        // One 0.02 s step of gravity, about 0.196 per frame. After 80 frames the arrow falls
        // steeply but still moves left.
        velocity.y -= 9.81f * 0.02f;
    }
}

TEST(FlightTurn, RightwardFlightFollowsItsVelocityFromRiseToFall) {
    Vector3 up = Vector3::up();
    // The x speed stays at about 13 while gravity pulls y down, so the direction never leaves the
    // right half.
    Vector3 velocity = Direction(40.0f) * 17.0f;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE(frame);
        const Quaternion turn = FlightTurn::Toward(velocity, up);
        ExpectAngle(FlightTurn::ScreenAngle(turn),
                    std::atan2(velocity.y, velocity.x) * Mathf::Rad2Deg);
        up = turn * Vector3::up();
        velocity.y -= 9.81f * 0.02f;
    }
}

TEST(FlightTurn, AimWindowAllowsAtMostEightyFiveDegreesUpOrDown) {
    // The limit itself is outside: 85 and 275 (the same as -85) fail, while 84.9 and 275.1 pass.
    // Negative angles must work like their equals above 180.
    const struct {
        float angle;
        bool inside;
    } cases[] = {{0, true},   {45, true},   {84, true},   {84.9f, true},  {85, false},
                 {86, false}, {180, false}, {275, false}, {275.1f, true}, {276, true},
                 {359, true}, {-84, true},  {-86, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(FlightTurn::InAimWindow(Quaternion::Euler(0.0f, 0.0f, c.angle)), c.inside);
    }
}

TEST(FlightTurn, ApplyTurnsFromTheArrowsCurrentPose) {
    Harness h(Harness::EngineOnly());
    engine::Transform& arrow = engine::GameObject::Create("arrow").transform();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const Quaternion turn = FlightTurn::Apply(arrow, Direction(135.0f));
        // The first turn goes from 0 to 315. Later frames start at 315, exactly opposite to 135,
        // and must stay there.
        ExpectAngle(FlightTurn::ScreenAngle(turn), 315.0f);
        EXPECT_EQ(arrow.rotation(), turn);
    }
    FlightTurn::Apply(arrow, Direction(200.0f));
    // From 315 the direction 200 is 115 degrees away, so the mirrored branch applies: 200 + 180 =
    // 380, which is 20.
    ExpectAngle(arrow.eulerAngles().z, 20.0f);
}
