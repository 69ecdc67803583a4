/*
 * Checks the flight math of an arrow against a simulation in fixed steps. LaunchVelocity turns a
 * direction and a force into a starting velocity, PointAt gives the position at a time, and
 * Samples collects such positions until the flight leaves a given distance from the start. The
 * tests compare PointAt with a hand-written step loop and with the ideal parabola, then use
 * PointAt to check Samples.
 */
#include "archery/Trajectory.hpp"

#include "platform/engine/Mathf.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Mathf;
using engine::Vector3;

namespace {

const Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Unit vector in the xy plane, with the angle measured counterclockwise from the positive x axis.
Vector3 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad), 0.0f};
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Trajectory, OneStepForceGivesForceTimesStepOverMass) {
    // The force acts for a single step, so speed grows in proportion to it: 24 gives 2.4 times the
    // speed of 10, and 2.4 * 5.7637 is 13.8329.
    const struct {
        float force, speed;
    } cases[] = {{10.0f, 5.7637f}, {24.0f, 13.8329f}, {30.0f, 17.2911f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        const Vector3 v = Trajectory::LaunchVelocity(Direction(30.0f), c.force);
        EXPECT_NEAR(v.magnitude(), c.speed, 1e-3f);
        ExpectNear(v.normalized(), Direction(30.0f), 1e-5f);
    }
}

TEST(Trajectory, PointAtMatchesThePhysicsStepsAtEveryWholeStep) {
    const struct {
        Vector3 start, velocity;
    } cases[] = {{{-5.0f, -1.0f, 0.0f}, Direction(0.0f) * 17.29f},
                 {{-5.0f, -1.0f, 0.0f}, Direction(60.0f) * 5.76f},
                 {{4.0f, 0.5f, 1.0f}, Vector3{-0.5f, 0.5f, 0.0f} * 6.3f}};
    for (const auto& c : cases) {
        Vector3 x = c.start;
        Vector3 v = c.velocity;
        for (int n = 1; n <= 100; ++n) {
            // Velocity changes before position, so the first step already moves with one step of
            // gravity. Swapping the two lines would give a different path from the one PointAt
            // must match.
            v += kGravity * Trajectory::kStep;
            x += v * Trajectory::kStep;
            SCOPED_TRACE(n);
            ExpectNear(Trajectory::PointAt(c.start, c.velocity, kGravity,
                                           static_cast<float>(n) * Trajectory::kStep),
                       x, 2e-4f);
        }
    }
}

TEST(Trajectory, SteppedFlightFallsHalfAStepOfGravityBelowTheIdealParabola) {
    const Vector3 start{-5.0f, -1.0f, 0.0f};
    const Vector3 v = Trajectory::LaunchVelocity(Direction(30.0f), 30.0f);
    for (float t : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(t);
        const Vector3 ideal = start + v * t + kGravity * (t * t * 0.5f);
        const Vector3 stepped = Trajectory::PointAt(start, v, kGravity, t);
        EXPECT_NEAR(stepped.x, ideal.x, 1e-4f);
        // After n steps of length h, gravity has added g * h * h * n * (n + 1) / 2, which is g * h
        // * t / 2 more than the parabola. With h = 0.02 that is 9.81 * 0.01 * t, so about 0.098
        // units after one second.
        EXPECT_NEAR(ideal.y - stepped.y, 0.0981f * t, 1e-3f);
    }
}

TEST(Trajectory, SamplesStopBeforeTheFirstPointBeyondTheLength) {
    const struct {
        float force, angle, length;
        size_t count;
    } cases[] = {{30.0f, 0.0f, 2.3f, 2},  {30.0f, 0.0f, 9.2f, 10}, {10.0f, 0.0f, 2.3f, 7},
                 {30.0f, 45.0f, 2.3f, 2}, {30.0f, 0.0f, 6.9f, 7},  {30.0f, 30.0f, 9.2f, 11},
                 {10.0f, 45.0f, 9.2f, 32}};
    const Vector3 start{-5.0f, -1.0f, 0.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.force << " at " << c.angle << ", " << c.length);
        const Vector3 v = Trajectory::LaunchVelocity(Direction(c.angle), c.force);
        const auto points = Trajectory::Samples(start, v, kGravity, c.length);
        ASSERT_EQ(points.size(), c.count);
        for (size_t b = 0; b < points.size(); ++b) {
            // Sample b belongs to time (b + 1) intervals, because the start point itself is not
            // among the samples.
            const float t = static_cast<float>(b + 1) * Trajectory::kSampleInterval;
            ExpectNear(points[b], Trajectory::PointAt(start, v, kGravity, t), 1e-5f);
            EXPECT_LE(Vector3::Distance(start, points[b]), c.length);
        }
        // One interval after the last sample the flight must already be beyond the length. This
        // shows that Samples did not stop too early.
        const float next = static_cast<float>(c.count + 1) * Trajectory::kSampleInterval;
        EXPECT_GT(Vector3::Distance(start, Trajectory::PointAt(start, v, kGravity, next)),
                  c.length);
    }
}

TEST(Trajectory, SamplesEndEvenWhenTheFlightNeverLeavesTheLength) {
    // With no velocity and no gravity the point never moves, so the distance limit cannot end the
    // loop and the time limit has to.
    const auto points = Trajectory::Samples({}, {}, {}, 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(points.size()) * Trajectory::kSampleInterval,
                    Trajectory::kMaxFlightSeconds);
}
