/*
 * Checks the area that collider shapes cover and how bodies carry their transforms along. The
 * shape tests probe points just inside and just outside the expected outline through overlap
 * queries, so they see the shape as the world does. The body tests run a known number of steps and
 * compare position and turn with the speeds they set.
 */
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CapsuleCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

using namespace engine;

namespace {

class ShapeTest : public PhysicsTest {
  protected:
    // Looks for this very collider among those at the point, so others that overlap there do not
    // change the answer.
    static bool Inside(const Collider2D& c, Vector2 p) {
        const auto all = Physics2D::OverlapPointAll(p);
        return std::find(all.begin(), all.end(), &c) != all.end();
    }
    struct Probe {
        Vector2 point;
        bool inside;
    };
    // Puts the point into the trace, since a bare true or false would not tell which probe failed.
    static void ExpectProbes(const Collider2D& c, const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(testing::Message() << "(" << p.point.x << ", " << p.point.y << ")");
            EXPECT_EQ(Inside(c, p.point), p.inside);
        }
    }
};

TEST_F(ShapeTest, ConcavePolygonCoversItsOutlineOnly) {
    // An L: the square (0..2, 0..2) without its top-right quarter, ten points on its outline.
    GameObject& go = Make("ell", {10.0f, 0.0f});
    auto& poly = go.AddComponent<PolygonCollider2D>();
    // The points are local, so the probes add 10 to x. Four of the ten lie on straight edges and
    // add no corner. The probe at (11.5, 1.5) falls in the missing quarter.
    poly.SetPoints(
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1.5f, 1}, {1, 1}, {1, 1.5f}, {1, 2}, {0, 2}, {0, 1}});
    ExpectProbes(poly, {{{10.5f, 0.5f}, true},
                        {{11.5f, 0.5f}, true},
                        {{10.5f, 1.5f}, true},
                        {{11.5f, 1.5f}, false},
                        {{12.5f, 0.5f}, false}});
}

TEST_F(ShapeTest, ShapesTakeTheTransformsScaleAndOffset) {
    GameObject& parent = Make("parent", {0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    GameObject& boxObject = Make("box", {0.0f, 0.0f}, &parent.transform());
    auto& box = boxObject.AddComponent<BoxCollider2D>();
    box.SetOffset({1.0f, 0.0f});
    // 1 x 1 at local x 1, scaled by 2 in x: x from 1 to 3, y from -0.5 to 0.5.
    ExpectProbes(
        box,
        {{{1.1f, 0.0f}, true}, {{2.9f, 0.4f}, true}, {{0.9f, 0.0f}, false}, {{2.0f, 0.6f}, false}});

    // Mirrors the box through its parent: the offset of 1 now puts its centre at x -1. A step is
    // taken between the change and the probes.
    parent.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    Steps(1);
    ExpectProbes(box, {{{-1.0f, 0.0f}, true}, {{1.0f, 0.0f}, false}});

    GameObject& ballObject = Make("ball", {0.0f, 5.0f});
    // The uneven scale must give a larger circle, not an ellipse. The radius becomes 0.5 * 3 =
    // 1.5, so x 1.4 is inside although x itself is not scaled.
    ballObject.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    auto& ball = ballObject.AddComponent<CircleCollider2D>();
    // Radius 0.5 times the larger scale.
    ExpectProbes(ball, {{{1.4f, 5.0f}, true}, {{0.0f, 6.4f}, true}, {{0.0f, 6.6f}, false}});
}

TEST_F(ShapeTest, CapsuleHasRoundEnds) {
    GameObject& go = Make("capsule", {0.0f, 0.0f});
    auto& capsule = go.AddComponent<CapsuleCollider2D>();
    // The radius is half the width, 0.5, and the end circles are centred at y 1 and -1. The probe
    // (0.45, 1.4) is about 0.6 from the upper centre, so it is outside, though a box of this size
    // would hold it.
    capsule.SetSize({1.0f, 3.0f});
    ExpectProbes(capsule, {{{0.0f, 1.45f}, true},
                           {{0.45f, 1.0f}, true},
                           {{0.45f, 1.4f}, false}, // cut off by the round end
                           {{0.45f, -1.0f}, true},
                           {{0.0f, -1.55f}, false}});
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    capsule.SetSize({3.0f, 1.0f});
    ExpectProbes(capsule, {{{1.45f, 0.0f}, true},
                           {{0.0f, 0.45f}, true},
                           {{0.0f, 0.6f}, false},
                           {{1.4f, 0.45f}, false}});
    // No longer than it is wide: a circle.
    capsule.SetSize({2.0f, 1.0f});
    // The width of 2 now exceeds the height of 1 along the capsule's direction. The circle takes
    // its radius from the width, so y 0.95 is inside.
    capsule.SetDirection(CapsuleDirection2D::Vertical);
    ExpectProbes(capsule, {{{0.0f, 0.95f}, true}, {{0.95f, 0.0f}, true}});
}

TEST_F(ShapeTest, MovingBodyWritesItsTurnAndPositionBack) {
    GameObject& wheel = Make("wheel", {0.0f, 0.0f});
    // Gives the wheel a depth other than 0 to show that writing back the flat position leaves z
    // untouched.
    wheel.transform().SetPosition({0.0f, 0.0f, 1.0f});
    Rigidbody2D& body = Body(wheel, RigidbodyType2D::Dynamic, 0.0f);
    // Without drag the turn is exact: 90 degrees per second over 50 steps of 0.02 seconds.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(90.0f);
    body.SetVelocity({1.0f, 0.5f});
    // Comes after the speeds were set, so these have to survive the addition of a shape.
    wheel.AddComponent<CircleCollider2D>();
    Steps(50);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(body.rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(wheel.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wheel.transform().position().y, 0.5f, 1e-4f);
    EXPECT_EQ(wheel.transform().position().z, 1.0f);
}

TEST_F(ShapeTest, ConstraintsHoldTheirAxes) {
    struct Case {
        RigidbodyConstraints2D constraints;
        // What is expected to change while the body has a sideways speed, a spin and gravity
        // acting on it.
        bool movesX, movesY, turns;
    };
    const std::vector<Case> cases{
        {RigidbodyConstraints2D::None, true, true, true},
        {RigidbodyConstraints2D::FreezeRotation, true, true, false},
        {RigidbodyConstraints2D::FreezePositionX, false, true, true},
        {RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation, true,
         false, false},
    };
    std::vector<Rigidbody2D*> bodies;
    for (size_t i = 0; i < cases.size(); ++i) {
        GameObject& go = Make("crate", {10.0f * float(i), 0.0f});
        Rigidbody2D& body = Body(go, RigidbodyType2D::Dynamic);
        body.SetConstraints(cases[i].constraints);
        go.AddComponent<BoxCollider2D>();
        // Set after the constraints, so a frozen axis has to hold against a speed given later.
        body.SetVelocity({1.0f, 0.0f});
        body.SetAngularVelocity(45.0f);
        bodies.push_back(&body);
    }
    // Half a second moves a free crate 0.5 along x and drops it about 1.28, far beyond the
    // thresholds below.
    Steps(25);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 p = bodies[i]->transform().position();
        EXPECT_EQ(std::abs(p.x - 10.0f * float(i)) > 0.1f, cases[i].movesX);
        EXPECT_EQ(p.y < -0.1f, cases[i].movesY);
        EXPECT_EQ(std::abs(bodies[i]->rotation()) > 1.0f, cases[i].turns);
    }
}

TEST_F(ShapeTest, ConvexDecompositionLimitsPieceSize) {
    // A 12-gon is convex but has more corners than one piece may.
    std::vector<Vector2> ring;
    for (int i = 0; i < 12; ++i) {
        // Corners 30 degrees apart on the unit circle.
        const float a = float(i) * Mathf::PI / 6.0f;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    GameObject& go = Make("ring", {0.0f, 0.0f});
    auto& poly = go.AddComponent<PolygonCollider2D>();
    poly.SetPoints(ring);
    // The probes lie in the middle and near the rim on different sides, where a lost piece would
    // leave a hole. The last one is about 1.13 from the centre, outside the ring.
    ExpectProbes(poly, {{{0.0f, 0.0f}, true},
                        {{0.9f, 0.0f}, true},
                        {{-0.6f, -0.6f}, true},
                        {{0.8f, 0.8f}, false}});
    // Degenerate outlines build no shape.
    poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    // The three points lie on one line and enclose no area, so even the middle point itself must
    // not count as inside.
    EXPECT_FALSE(Inside(poly, {1.0f, 1.0f}));
}

} // namespace
