/*
 * Checks the dashed line pieces that TrajectoryPreview draws along a flight. Plot is compared with
 * Trajectory::Samples for the same velocity, gravity and length, which should give one line piece
 * per sampled point. The second test covers the life of the pieces: a new Plot replaces the old
 * ones, and Remove clears them from the scene.
 */
#include "archery/TrajectoryPreview.hpp"
#include "archery/Trajectory.hpp"
#include "platform/engine/GameObject.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::Vector3;
using testing_support::Harness;

namespace {

const Vector3 kGravity{0.0f, -9.81f, 0.0f};
const Vector3 kStart{-5.0f, -1.0f, 0.0f};

} // namespace

TEST(TrajectoryPreview, PiecesChainTheFlightPointsAsDashedLines) {
    Harness h(Harness::EngineOnly());
    TrajectoryPreview preview;
    const Vector3 v = Trajectory::LaunchVelocity({1.0f, 0.0f, 0.0f}, 30.0f);
    preview.Plot(kStart, kStart, v, kGravity, 9.2f);

    const auto points = Trajectory::Samples(kStart, v, kGravity, 9.2f);
    ASSERT_EQ(preview.lines().size(), points.size());
    // The samples leave out the start point, so the first piece runs from kStart to points[0] and
    // each later one begins where the one before it ended.
    Vector3 previous = kStart;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::LineRenderer* line = preview.lines()[i].get();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->GetPosition(0), previous);
        EXPECT_EQ(line->GetPosition(1), points[i]);
        EXPECT_EQ(line->material, engine::LineMaterial::Dashed);
        EXPECT_FLOAT_EQ(line->textureScale, 1.0f / 12.0f);
        EXPECT_FLOAT_EQ(line->startWidth, 0.08f);
        EXPECT_FLOAT_EQ(line->endWidth, 0.08f);
        EXPECT_EQ(line->transform().position(), kStart);
        previous = points[i];
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST(TrajectoryPreview, EveryPlotReplacesThePiecesShown) {
    Harness h(Harness::EngineOnly());
    TrajectoryPreview preview;
    const Vector3 v = Trajectory::LaunchVelocity({1.0f, 0.0f, 0.0f}, 10.0f);
    preview.Plot(kStart, kStart, v, kGravity, 2.3f);
    // This is a copy of the handles, so the first set can still be tested after the second Plot
    // has replaced the preview's own list.
    const auto first = preview.lines();
    ASSERT_EQ(first.size(), 7u);

    preview.Plot(kStart, kStart, v, kGravity, 2.3f);
    for (const auto& line : first)
        EXPECT_FALSE(line);
    EXPECT_EQ(preview.lines().size(), 7u);
    // Counting in the scene shows that the old pieces are gone from it and not just dropped from
    // the list; leftovers would make 14.
    h.Step();
    EXPECT_EQ(engine::FindObjectsOfType<engine::LineRenderer>().size(), 7u);

    preview.Remove();
    // A second Remove with nothing left to remove must be harmless.
    preview.Remove();
    h.Step();
    EXPECT_TRUE(engine::FindObjectsOfType<engine::LineRenderer>().empty());
    EXPECT_EQ(h.errorCount(), 0);
}
