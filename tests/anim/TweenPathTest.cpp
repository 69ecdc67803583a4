/*
 * Checks a curved path by itself and then the tweens that move, scale and fade objects over time.
 * The path tests are pure arithmetic. The tween tests run coroutines on a stepped engine, started
 * either on the target itself or on a separate host behaviour. Together they pin down the three
 * ways a tween ends: its time runs out, it is killed, or its target is destroyed.
 */
#include "support/Harness.hpp"

#include "platform/anim/BezierPath.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/GameObject.hpp"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Harness;

namespace {

// Adds nothing to Behaviour. It exists so that a coroutine can be run by an object other than the
// one being tweened.
class Host : public Behaviour {};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A swoop as a creature flies it: down to a low point and up again, both halves curved.
BezierPath Swoop() {
    // After the start, each group of three points makes one cubic segment: two control points,
    // then the end. The six points here make two segments that meet at (0.5, -1).
    return BezierPath::Through({8.0f, 0.0f, -5.0f}, {{4.0f, 3.0f, -5.0f},
                                                     {4.0f, 3.0f, -5.0f},
                                                     {0.5f, -1.0f, -5.0f},
                                                     {-2.5f, 3.0f, -5.0f},
                                                     {-2.5f, 3.0f, -5.0f},
                                                     {-6.5f, -1.1f, -5.0f}});
}

} // namespace

TEST(BezierPath, RunsFromStartToEndAtAnEvenSpeedAlongItsLength) {
    const BezierPath path = Swoop();
    ExpectNear(path.PointAt(0.0f), {8.0f, 0.0f, -5.0f});
    ExpectNear(path.PointAt(1.0f), {-6.5f, -1.1f, -5.0f});
    // The second segment starts where the first ends.
    ExpectNear(BezierPath::PointOn({{8, 0, -5}, {4, 3, -5}, {4, 3, -5}, {0.5f, -1, -5}}, 1.0f),
               {0.5f, -1.0f, -5.0f});
    // Equal fractions of the path are equal lengths of it, however bent the curve is there.
    constexpr int kSteps = 20;
    // The curve parameter of a cubic does not advance evenly with distance, so this fails if
    // PointAt passes its fraction straight to the curve.
    const float piece = path.length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps, b = static_cast<float>(i + 1) / kSteps;
        float walked = 0.0f; // along the curve, in small steps
        // Sums 50 short chords per piece. For i = 0 the piece runs from 0 to 0.05, so each chord
        // spans 0.001 of the path. Chords are slightly shorter than the arc, which the one percent
        // tolerance absorbs.
        for (int j = 0; j < 50; ++j)
            walked += Vector3::Distance(path.PointAt(a + (b - a) * j / 50.0f),
                                        path.PointAt(a + (b - a) * (j + 1) / 50.0f));
        EXPECT_NEAR(walked, piece, piece * 0.01f) << "piece " << i;
    }
    // Two points cannot complete a segment of three.
    EXPECT_THROW(BezierPath::Through({}, {{1, 1, 0}, {2, 2, 0}}), std::invalid_argument);
}

// The harness is built in the initializer list, so the engine is there before the constructor body
// creates the host object.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : h(Harness::EngineOnly()) {
        host = &GameObject::Create("host").AddComponent<Host>();
    }
    Harness h;
    Host* host;
};

TEST_F(TweenTest, PathTweenEndsOnThePathsEndAfterItsTime) {
    GameObject& bird = GameObject::Create("bird");
    const BezierPath path = Swoop();
    bird.transform().SetPosition(path.PointAt(0.0f));
    const Coroutine run = Tween::On(bird, Tween::Path(bird, path, 2.0f, Ease::Linear));
    h.RunFor(1.0);
    EXPECT_FALSE(run.done());
    // The tolerance is wide because time advances in whole frames and need not land exactly on
    // half the tween.
    ExpectNear(bird.transform().position(), path.PointAt(0.5f), 0.2f);
    // Brings the total to 2.05 s, a few frames beyond the 2 s tween, so that rounding of frame
    // times cannot leave it unfinished.
    h.RunFor(1.05);
    EXPECT_TRUE(run.done());
    ExpectNear(bird.transform().position(), {-6.5f, -1.1f, -5.0f});
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(TweenTest, KillStopsEveryTweenOfTheTargetWhereItStands) {
    GameObject& bird = GameObject::Create("bird");
    const Coroutine path = Tween::On(bird, Tween::Path(bird, Swoop(), 4.0f, Ease::Linear));
    const Coroutine grow =
        Tween::On(bird, Tween::Scale(bird, {2.0f, 2.0f, 1.0f}, 4.0f, Ease::Linear));
    h.RunFor(1.0);
    Tween::Kill(bird);
    // Read straight after the kill and compared exactly a second later: one further write by the
    // path tween would show.
    const Vector3 stopped = bird.transform().position();
    h.RunFor(1.0);
    EXPECT_TRUE(path.done());
    EXPECT_TRUE(grow.done());
    EXPECT_EQ(bird.transform().position(), stopped);
}

TEST_F(TweenTest, TweensOfADestroyedTargetEndCleanly) {
    GameObject& bird = GameObject::Create("bird");
    GameObject& coin = GameObject::Create("coin");
    // One bound to its target, one run by another behaviour: both end once the target goes.
    const Coroutine bound = Tween::On(bird, Tween::Path(bird, Swoop(), 3.0f, Ease::Linear));
    const Coroutine other =
        host->StartCoroutine(Tween::Move(coin, {0.0f, -6.0f, 0.0f}, 3.0f, Ease::InCubic));
    // No renderer was added to the coin, and the fade must still end without an error.
    const Coroutine fade = host->StartCoroutine(Tween::Alpha(coin, 0.5f, 3.0f, Ease::Linear));
    h.RunFor(0.5);
    Destroy(bird);
    Destroy(coin);
    // Lets frames pass after the destruction, so the coroutines can notice that their targets are
    // gone before done() is read.
    h.Step(2);
    EXPECT_TRUE(bound.done());
    EXPECT_TRUE(other.done());
    EXPECT_TRUE(fade.done());
    EXPECT_EQ(h.errorCount(), 0);
}
