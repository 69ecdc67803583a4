/*
 * Checks the engine's scalar, vector, quaternion and colour maths against worked values, with no
 * harness and no state shared between tests. Many tests walk a local table of inputs and expected
 * results and print the input when a case fails. Float results are compared either with == or
 * within a tolerance through the helpers below. The helpers for angles compare on the circle,
 * because the same rotation can come out as 0 or as 359.9999.
 */
#include "platform/engine/Color.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Default slack per component for results that go through trigonometry or square roots.
constexpr float kTolerance = 1e-4f;

void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Euler angles compared as angles (359.9999 matches 0), each also checked to be in [0, 360).
void ExpectEulerNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    // The range is checked separately because DeltaAngle wraps: 370 would match 10 below and pass
    // unnoticed.
    for (const float angle : {actual.x, actual.y, actual.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << "x " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << "y " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << "z " << actual.z;
}

// The screen-axis angle of the rotation with its x and y parts dropped, in [0, 360).
float ScreenAngleOfZPart(Quaternion q) {
    // With x and y dropped the quaternion is usually shorter than 1, so it is normalized before
    // its angle is read.
    return Quaternion{0.0f, 0.0f, q.z, q.w}.normalized().eulerAngles().z;
}

} // namespace

TEST(Mathf, RoundingGoesToEvenOnExactHalves) {
    // 0.49999997 is there to catch rounding done as floor(x + 0.5): in float that sum rounds up to
    // 1.0 and would give 1. For -0.5 a result of -0.0 also passes, since it compares equal to 0.
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0},        {1.5f, 2},         {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                 {-1.5f, -2},      {-2.5f, -2},       {2.4f, 2}, {2.6f, 3}, {-2.6f, -3},
                 {0.49999997f, 0}, {-0.49999997f, 0}, {0.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
}

TEST(Mathf, FloorAndCeilToIntRoundTowardInfinities) {
    // A plain cast truncates toward zero and would give -1 here, and 1 for the ceiling of 1.2.
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::FloorToInt(1.8f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-1.8f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a version that copied the sign bit would fail here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, ClampPicksIntegerOverloadOnlyForIntegerArguments) {
    // A float value with integer limits must use the float overload; the integer one would cut
    // 0.25 to 0.
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-3.0f, -2.0f, 2.0f), -2.0f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_EQ(Mathf::Max(2, 9), 9);
}

TEST(Mathf, InterpolationClampsAndInverts) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // Without the clamp, t = 2 runs past the end: 2 + (4 - 2) * 2 = 6.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range would mean dividing 0 by 0, so the expected answer is 0 rather than NaN.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // The curve t * t * (3 - 2t) gives 0.25 * 2 = 0.5 at the midpoint, the same as a straight
    // line.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is a distance, not a signed change: its direction comes from the target. A step
    // longer than the gap lands on the target, so 9 goes to 10 and not 12.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, RepeatPingPongAndDeltaAngleWrap) {
    const struct {
        // Repeat stays in range for negative input: -1 becomes 4, where fmod would leave -1.
        // PingPong with length 3 has a period of 6, so 7 acts like 1, and -1 acts like 5 and folds
        // back to 1.
        float t, repeat5, pingPong3;
    } cases[] = {{0.0f, 0.0f, 0.0f},
                 {2.0f, 2.0f, 2.0f},
                 {7.0f, 2.0f, 1.0f},
                 {-1.0f, 4.0f, 1.0f},
                 {6.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, 5.0f), c.repeat5, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, 3.0f), c.pingPong3, 1e-6f) << c.t;
    }
    // The raw difference is 340, and the shorter way round is 340 - 360 = -20.
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // A half turn could be reported with either sign; the positive one is expected.
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 45.0f), 45.0f);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Half a unit at a million is a relative gap of 5e-7, so it passes, while the 0.001 gap at 1
    // does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Next to zero there is almost no slack: even 1e-30 counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Vector2, NormalizedHasUnitLengthAndKeepsZero) {
    EXPECT_EQ(Vector2(3.0f, 4.0f).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3.0f, 4.0f).sqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector2(3.0f, 4.0f).normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    // Very short vectors are treated as zero rather than blown up to unit length, so callers can
    // get a zero direction back from a nonzero input.
    EXPECT_EQ(Vector2(1e-7f, 0.0f).normalized(), Vector2::zero());
}

TEST(Vector2, OperatorsWorkComponentWise) {
    Vector2 v{1.0f, 2.0f};
    EXPECT_EQ(v + Vector2(3.0f, 4.0f), Vector2(4.0f, 6.0f));
    EXPECT_EQ(v - Vector2(3.0f, 4.0f), Vector2(-2.0f, -2.0f));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vector2(0.5f, 1.0f));
    EXPECT_EQ(-v, Vector2(-1.0f, -2.0f));
    EXPECT_NE(v, Vector2(1.0f, 2.0001f));
    // Traced through the three steps: (1, 2) becomes (2, 3), then (6, 9), then (5, 9).
    v += Vector2::one();
    v *= 3.0f;
    v -= Vector2::right();
    EXPECT_EQ(v, Vector2(5.0f, 9.0f));
}

TEST(Vector2, AnglesAreInDegreesAndSignedCounterClockwise) {
    const struct {
        Vector2 from, to;
        // The plain angle is 0 to 180 whatever the order. The signed one flips when from and to
        // are swapped, is +180 for opposite vectors, and both are 0 when a vector has no
        // direction.
        float angle, signedAngle;
    } cases[] = {
        {Vector2::right(), Vector2::up(), 90.0f, 90.0f},
        {Vector2::up(), Vector2::right(), 90.0f, -90.0f},
        {Vector2::right(), Vector2(1.0f, 1.0f), 45.0f, 45.0f},
        {Vector2::right(), Vector2(-1.0f, -1.0f), 135.0f, -135.0f},
        {Vector2::right(), Vector2::left(), 180.0f, 180.0f},
        {Vector2::zero(), Vector2::up(), 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    }
}

TEST(Vector2, LerpClampsAndMoveTowardsNeverOvershoots) {
    const Vector2 a{0.0f, 0.0f};
    const Vector2 b{4.0f, 0.0f};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.25f), Vector2(1.0f, 0.0f));
    // t is held to 0..1, so both ends are reached exactly and not passed.
    EXPECT_EQ(Vector2::Lerp(a, b, 5.0f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -5.0f), a);
    EXPECT_EQ(Vector2::MoveTowards(a, b, 1.5f), Vector2(1.5f, 0.0f));
    EXPECT_EQ(Vector2::MoveTowards(a, b, 10.0f), b);
    EXPECT_EQ(Vector2::Distance(a, Vector2(3.0f, 4.0f)), 5.0f);
    EXPECT_EQ(Vector2::Dot(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), 11.0f);
}

TEST(Vector2, ConvertsToAndFromVector3) {
    // Written as copy-initialisation on purpose to the effect that it compiles only while the
    // conversion is implicit. Widening sets z to 0, and narrowing drops z without a warning.
    const Vector3 widened = Vector2(1.0f, 2.0f);
    EXPECT_EQ(widened, Vector3(1.0f, 2.0f, 0.0f));
    const Vector2 narrowed = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(narrowed, Vector2(1.0f, 2.0f));
}

TEST(Vector3, CrossFollowsLeftHandedAxes) {
    // The axes follow the cycle right, up, forward. Swapping the operands negates the result, as
    // the last line shows with back.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3, OperatorsAndHelpersWorkComponentWise) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3::one(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(v - Vector3::one(), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(-v, v * -1.0f);
    EXPECT_EQ(2.0f * v, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(2.0f, 0.0f, -3.0f));
    EXPECT_EQ(Vector3::Dot(v, Vector3(1.0f, 1.0f, 1.0f)), 6.0f);
    // 4 + 9 + 36 = 49, so the length is exactly 7.
    EXPECT_EQ(Vector3(2.0f, 3.0f, 6.0f).magnitude(), 7.0f);
    EXPECT_EQ(Vector3::Distance(Vector3::zero(), Vector3(2.0f, 3.0f, 6.0f)), 7.0f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    ExpectVectorNear(Vector3(0.0f, 0.0f, 9.0f).normalized(), Vector3::forward());
    // (1, 2, 3) becomes (1, 3, 3), then (1, 3, 2), then (2, 6, 4).
    v += Vector3::up();
    v -= Vector3::forward();
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(2.0f, 6.0f, 4.0f));
}

TEST(Vector3, LerpClampsUnlessUnclamped) {
    const Vector3 a = Vector3::zero();
    const Vector3 b{2.0f, 4.0f, 6.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4.0f, 8.0f, 12.0f));
    // A negative t extrapolates backwards, past a and away from b.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), Vector3(-1.0f, -2.0f, -3.0f));
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    const Vector3 target{0.0f, 0.0f, 10.0f};
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 4.0f), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 11.0f), target);
    // The distance is zero here, so the result must not depend on dividing by it.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target);
}

TEST(Quaternion, EulerAnglesInvertEulerWithinZeroTo360) {
    const struct {
        // The output is the equivalent angle in 0 to 360: -30 gives 330 and 370 gives 10. With x
        // at 90 or -90 the y and z turns share one axis and cannot be told apart, so the last two
        // rows expect the whole turn in y and 0 in z.
        Vector3 in, out;
    } cases[] = {
        {{0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 30.0f}},
        {{0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 330.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, 200.0f, 45.0f}, {350.0f, 200.0f, 45.0f}},
        {{0.0f, 270.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{80.0f, 0.0f, 370.0f}, {80.0f, 0.0f, 10.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
        {{-90.0f, 30.0f, 0.0f}, {270.0f, 30.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, which would otherwise point only at the shared
        // helper.
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        ExpectEulerNear(Quaternion::Euler(c.in).eulerAngles(), c.out);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The right operand of a product acts first, so z stands last here. Any other order gives a
    // different rotation once two or more angles are nonzero.
    const Quaternion composed = Quaternion::Euler(0.0f, 20.0f, 0.0f) *
                                Quaternion::Euler(10.0f, 0.0f, 0.0f) *
                                Quaternion::Euler(0.0f, 0.0f, 30.0f);
    EXPECT_EQ(Quaternion::Euler(10.0f, 20.0f, 30.0f), composed);
    EXPECT_EQ(Quaternion::Euler(0.0f, 0.0f, 90.0f),
              Quaternion::AngleAxis(90.0f, Vector3::forward()));
}

TEST(Quaternion, RotatesVectorsInTheLeftHandedConvention) {
    const struct {
        // Positive x tips forward down and up forward; positive y swings forward to the right.
        // Changing one sign in the rotation formula would break at least one of these rows.
        Vector3 euler, in, out;
    } cases[] = {
        // Positive z turns counter-clockwise on screen.
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{90.0f, 0.0f, 0.0f}, Vector3::up(), Vector3::forward()},
        {{0.0f, 0.0f, 180.0f}, Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, -2.0f, 3.0f)},
    };
    for (const auto& c : cases)
        ExpectVectorNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    const Vector3 v{1.0f, 0.0f, 0.0f};
    ExpectVectorNear((a * b) * v, a * (b * v));
    // b turns right into up, and a turns about the up axis and leaves it alone. In the other order
    // a turns right into back, which b leaves alone because it lies on the z axis.
    ExpectVectorNear((a * b) * v, Vector3::up());
    ExpectVectorNear((b * a) * v, Vector3::back());
}

TEST(Quaternion, InverseUndoesRotation) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    // Undoing must work on a vector as well, since the quaternion comparison above has some
    // tolerance of its own.
    ExpectVectorNear(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_EQ(Quaternion::identity() * v, v);
}

TEST(Quaternion, LookRotationPointsForwardAxisAlongDirection) {
    const struct {
        // Only the direction counts, so 7.5 along x gives the same angles as 1. Looking straight
        // up is a pitch of -90, which reads as 270.
        Vector3 forward, euler;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{7.5f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, {0.0f, 180.0f, 0.0f}},
        // Parallel to the default up: the shortest turn from +z.
        {{0.0f, 1.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
        {{0.0f, -2.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward);
        ExpectEulerNear(q.eulerAngles(), c.euler);
        // A rotation keeps length, so the expected direction has to be normalized first.
        ExpectVectorNear(q * Vector3::forward(), c.forward.normalized());
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
}

TEST(Quaternion, LookRotationOfZeroForwardIsIdentity) {
    // With no direction to look along, the up hint is ignored too and no division by zero length
    // takes place.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero(), Vector3::left()), Quaternion::identity());
}

TEST(Quaternion, LookRotationAlongForwardTurnsAboutScreenAxisToMatchUp) {
    const struct {
        // Forward is already in place, so the up hint alone decides the roll. Left is a quarter
        // turn counter-clockwise from up, hence 90, and right is 270.
        Vector3 up;
        float z;
    } cases[] = {{Vector3::up(), 0.0f},
                 {Vector3::left(), 90.0f},
                 {Vector3::right(), 270.0f},
                 {Vector3::down(), 180.0f}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(Vector3::forward(), c.up);
        ExpectEulerNear(q.eulerAngles(), Vector3(0.0f, 0.0f, c.z));
        ExpectVectorNear(q * Vector3::up(), c.up);
    }
}

TEST(Quaternion, LookRotationOfLeftwardFlightKeepsUpInPlaneOfFlightAndWorldUp) {
    const Vector3 velocity{-1.0f, 0.5f, 0.0f};
    const Quaternion q = Quaternion::LookRotation(velocity);
    ExpectVectorNear(q * Vector3::forward(), velocity.normalized());
    const Vector3 localUp = q * Vector3::up();
    // The cross product is the normal of the plane through the velocity and world up, so a zero
    // dot keeps localUp in that plane. With the right angle to the velocity, the positive y and
    // the unit length, only one vector is left.
    EXPECT_NEAR(Vector3::Dot(localUp, Vector3::Cross(velocity, Vector3::up())), 0.0f, kTolerance);
    EXPECT_NEAR(Vector3::Dot(localUp, velocity), 0.0f, kTolerance);
    EXPECT_GT(localUp.y, 0.0f);
    EXPECT_NEAR(localUp.magnitude(), 1.0f, kTolerance);
}

TEST(Quaternion, ScreenAngleOfLookRotationZPartMirrorsLeftwardDirections) {
    // Looking along a direction in the screen plane with world up as the hint, then keeping
    // only the z and w parts: rightward directions give atan2(y, x), leftward ones that plus 180.
    const struct {
        Vector3 direction;
        // For (-0.5, 0.5) atan2 gives 135, and 135 + 180 = 315. For (-1, -1) it gives 225, and 405
        // wraps to 45.
        float angle;
    } cases[] = {{{1.0f, 1.0f, 0.0f}, 45.0f}, {{1.0f, -1.0f, 0.0f}, 315.0f},
                 {{1.0f, 0.0f, 0.0f}, 0.0f},  {{-0.5f, 0.5f, 0.0f}, 315.0f},
                 {{-1.0f, 0.0f, 0.0f}, 0.0f}, {{-1.0f, -1.0f, 0.0f}, 45.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        const float angle =
            ScreenAngleOfZPart(Quaternion::LookRotation(c.direction, Vector3::up()));
        // Compared through DeltaAngle so that a result just under 360 still matches 0.
        EXPECT_NEAR(Mathf::DeltaAngle(angle, c.angle), 0.0f, 1e-3f) << angle;
    }
}

TEST(Quaternion, AngleBetweenRotationsIgnoresSign) {
    const Quaternion q = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
    // q and -q describe the same rotation, so the angle between them must be zero. The check is
    // exact, so rounding in the dot product may not leak through as a tiny angle.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(Quaternion, InterpolationFollowsTheShorterArc) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // Halfway between the ends Lerp and Slerp agree by symmetry; at other values of t they would
    // differ slightly.
    EXPECT_EQ(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0.0f, 0.0f, 45.0f));
    EXPECT_EQ(Quaternion::Slerp(from, to, 3.0f), to);
    EXPECT_EQ(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0.0f, 0.0f, 45.0f));
    EXPECT_EQ(Quaternion::Lerp(from, to, -1.0f), from);
    // The same target rotation with its sign flipped has a negative dot product with the start.
    // Unless one side is negated first, halfway comes out at 225 degrees instead of 45.
    const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
    ExpectEulerNear(Quaternion::Slerp(from, negated, 0.5f).eulerAngles(), Vector3(0, 0, 45));
    ExpectEulerNear(Quaternion::Lerp(from, negated, 0.5f).eulerAngles(), Vector3(0, 0, 45));
}

TEST(Quaternion, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion to = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // 30 of the 90 degrees is a third of the way. A limit above the remaining angle gives the
    // target itself, and so does starting on the target, where that angle is zero.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 30.0f),
              Quaternion::Euler(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 200.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(Quaternion, FromToRotationTakesOneDirectionOntoTheOther) {
    const struct {
        // Opposite directions have a zero cross product and no single turning axis, so the loop
        // checks where the vector lands and not which quaternion is returned. The last row differs
        // only in length and needs no turn.
        Vector3 from, to;
    } cases[] = {
        {Vector3::right(), Vector3::up()},
        {Vector3::forward(), Vector3(1.0f, 2.0f, -3.0f)},
        {Vector3::right(), Vector3::left()},
        {Vector3::up(), Vector3::down()},
        {Vector3(0.0f, 0.0f, 2.0f), Vector3::forward()},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVectorNear(q * c.from.normalized(), c.to.normalized());
        // A quaternion dotted with itself is its squared length, so this checks that the result is
        // a unit rotation.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, kTolerance);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::right(), Vector3::up()),
              Quaternion::Euler(0.0f, 0.0f, 90.0f));
}

TEST(Quaternion, NormalizedScalesToUnitAndZeroGivesIdentity) {
    // The length is about 0.7071, so both parts scale to 0.7071, which is a quarter turn about z.
    const Quaternion half = Quaternion{0.0f, 0.0f, 0.5f, 0.5f}.normalized();
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-6f);
    EXPECT_EQ(half, Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // A zero quaternion cannot be scaled to unit length, so identity stands in for it.
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity());
}

TEST(Quaternion, EqualityToleratesRoundingOnly) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // 30.00001f is a different float from 30, so this needs a tolerant ==. One whole degree must
    // still count as different, which bounds that tolerance from above.
    EXPECT_EQ(q, Quaternion::Euler(10.0f, 20.0f, 30.00001f));
    EXPECT_NE(q, Quaternion::Euler(10.0f, 20.0f, 31.0f));
    // A zero axis names no direction to turn about, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(Color, FromHexReadsSixAndEightDigitForms) {
    const struct {
        // Each pair of digits is divided by 255: CC is 204 / 255 = 0.8, 33 is 0.2 and 66 is 0.4. A
        // missing hash, a wrong digit count or a non-hex character gives nullopt. "#FF 000" has
        // the right length, so it catches a number parser that skips leading spaces.
        std::string_view text;
        std::optional<Color> color;
    } cases[] = {
        {"#FF0000", Color::red()},
        {"#00ff00", Color::green()},
        {"#0000FF80", Color(0.0f, 0.0f, 1.0f, 128.0f / 255.0f)},
        {"#FFFFFF00", Color(1.0f, 1.0f, 1.0f, 0.0f)},
        {"#CC3366", Color(0.8f, 0.2f, 0.4f)},
        {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color::FromHex(c.text), c.color) << c.text;
}

TEST(Color, LerpClampsAndScalingCoversAlpha) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    // Alpha is blended like the other channels, from 0 to 1 here, so halfway is 0.5 in both red
    // and alpha.
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    // Scaling touches alpha too, so dimming a colour this way also makes it more transparent.
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(0.5f * Color::white(), Color::white() * 0.5f);
    EXPECT_EQ(Color(), Color::black());
}
