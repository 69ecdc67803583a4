/*
 * Checks how PullModel turns a drag between two points into a pull state and a launch force.
 * PullSpeed makes a pull from the drag length, and StateOf maps that pull to a state and a preview
 * speed, while LaunchForce goes straight from the two points to a force. Each test builds its own
 * const model, so nothing carries over between tests.
 */
#include "archery/PullModel.hpp"

#include <gtest/gtest.h>

using engine::Vector3;

TEST(PullModel, PullSpeedPicksStateAndPreviewSpeed) {
    // A state includes its upper bound: 10 is still state 1, while 10.5 is state 2. The preview
    // speed follows the pull but stays within 10 and 30, so 5 gives 10 and 31 gives 30.
    const struct {
        float pull;
        int state;
        float speed;
    } cases[] = {
        {0.0f, 1, 10.0f},  {5.0f, 1, 10.0f},   {10.0f, 1, 10.0f}, {10.5f, 2, 10.5f},
        {20.0f, 2, 20.0f}, {20.5f, 3, 20.5f},  {30.0f, 3, 30.0f}, {30.01f, 4, 30.0f},
        {31.0f, 4, 30.0f}, {100.0f, 4, 30.0f},
    };
    const PullModel battle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pull);
        EXPECT_EQ(battle.StateOf(c.pull), (PullModel::Pull{c.state, c.speed}));
    }
}

TEST(PullModel, DragLengthsOfHalfOneAndOneAndAHalfUnitsMarkTheStateBoundaries) {
    const PullModel battle;
    // Lengths 0.5, 1 and 1.5 subtract from -2 without rounding, so those cases land exactly on the
    // pulls 10, 20 and 30.
    const Vector3 start{-2.0f, 0.0f, 0.0f};
    const struct {
        float length;
        int state;
    } cases[] = {{0.5f, 1}, {0.51f, 2}, {1.0f, 2}, {1.01f, 3}, {1.5f, 3}, {1.51f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Vector3 end = start - Vector3{c.length, 0.0f, 0.0f};
        EXPECT_EQ(battle.StateOf(battle.PullSpeed(start, end)).state, c.state);
    }
}

TEST(PullModel, LaunchForceIsDragLengthTimesTwentyClampedToTenAndThirty) {
    const PullModel battle;
    const Vector3 start{-2.0f, 1.0f, 0.0f};
    // A drag of (-0.3, -0.4) is 0.5 long and gives 0.5 * 20 = 10, right at the floor. No drag at
    // all still launches with 10.
    const struct {
        Vector3 end;
        float force;
    } cases[] = {
        {start, 10.0f},
        {start + Vector3{-0.2f, 0.0f, 0.0f}, 10.0f},
        {start + Vector3{-0.3f, -0.4f, 0.0f}, 10.0f},
        {start + Vector3{-1.2f, 0.0f, 0.0f}, 24.0f},
        {start + Vector3{0.0f, -1.5f, 0.0f}, 30.0f},
        {start + Vector3{-2.0f, 0.0f, 0.0f}, 30.0f},
        {start + Vector3{-6.0f, -8.0f, 0.0f}, 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x << ", " << c.end.y);
        EXPECT_FLOAT_EQ(battle.LaunchForce(start, c.end), c.force);
    }
}

TEST(PullModel, FullPullIsAlwaysTheLastState) {
    const PullModel battle;
    EXPECT_EQ(battle.StateOf(battle.FullPull()), (PullModel::Pull{4, 30.0f}));
}

TEST(PullModel, VariantWithStrongerBowKeepsStatesAndStretchesLaunch) {
    // Pull states keep the scale of 20 while the force uses 40: a drag of 0.6 pulls 12, which is
    // state 2, but launches with 24. At 2.6 the force would be 104 and is capped at 50.
    const PullModel menu{.maxSpeed = 50.0f, .launchScale = 40.0f};
    const Vector3 start{-3.0f, -1.0f, 0.0f};
    const struct {
        float length;
        int state;
        float force;
    } cases[] = {
        {0.2f, 1, 10.0f}, {0.3f, 1, 12.0f}, {0.6f, 2, 24.0f}, {1.2f, 3, 48.0f}, {2.6f, 4, 50.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Vector3 end = start - Vector3{c.length, 0.0f, 0.0f};
        EXPECT_EQ(menu.StateOf(menu.PullSpeed(start, end)).state, c.state);
        EXPECT_NEAR(menu.LaunchForce(start, end), c.force, 1e-4f);
    }
}
