/*
 * Checks what the physics world holds while objects are switched off, moved by code, stripped of
 * their body or torn down with the scene. The tests change an object or a component, let fixed
 * steps pass where the change needs them, then ask the world by ray or point as well as reading
 * the transform. That way a shape left behind shows up even where the transform looks right.
 */
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"

using namespace engine;

namespace {

class BodyLifecycleTest : public PhysicsTest {
  protected:
    // Is something at x on the ray from (x, 10) down to (x, -10)?
    static Collider2D* Below(float x) {
        // Gives the first collider on the ray, or null for none, so a test can name the exact one
        // it expects.
        return Physics2D::Raycast({x, 10.0f}, {0.0f, -1.0f}, 20.0f).collider;
    }
};

TEST_F(BodyLifecycleTest, DeactivatedBodyLeavesTheWorldAndComesBackWhereItWas) {
    GameObject& ball = Make("ball", {0.0f, 5.0f});
    Rigidbody2D& body = Body(ball, RigidbodyType2D::Dynamic);
    auto& circle = ball.AddComponent<CircleCollider2D>();
    h.RunFor(0.5);
    const float fallingAt = body.velocity().y;
    ball.SetActive(false);
    const Vector3 heldAt = ball.transform().position();
    h.RunFor(0.5);
    EXPECT_EQ(ball.transform().position(), heldAt);
    EXPECT_EQ(Below(0.0f), nullptr);
    EXPECT_EQ(circle.attachedRigidbody(), nullptr);

    ball.SetActive(true);
    // No step has run since the activation, so the shape must be back in the world at once.
    EXPECT_EQ(Below(0.0f), &circle);
    EXPECT_EQ(circle.attachedRigidbody(), &body);
    EXPECT_FLOAT_EQ(body.velocity().y, fallingAt);
    h.RunFor(0.2);
    // With a gravity of 9.81, a start from rest would cover only about 0.2 in this time. More than
    // 0.5 shows that the ball goes on with the speed it had.
    EXPECT_LT(ball.transform().position().y, heldAt.y - 0.5f);
}

TEST_F(BodyLifecycleTest, DisabledColliderAndUnsimulatedBodyAreNotFound) {
    GameObject& crate = Make("crate", {0.0f, 0.0f});
    Rigidbody2D& body = Body(crate, RigidbodyType2D::Dynamic, 0.0f);
    auto& box = crate.AddComponent<BoxCollider2D>();
    box.SetEnabled(false);
    EXPECT_EQ(Below(0.0f), nullptr);
    box.SetEnabled(true);
    EXPECT_EQ(Below(0.0f), &box);
    body.SetSimulated(false);
    // The speed is taken while the body is out of the simulation but moves nothing until it
    // returns. Then ten steps of 0.02 s at 1 unit per second give 0.2.
    body.SetVelocity({1.0f, 0.0f});
    Steps(10);
    EXPECT_EQ(Below(0.0f), nullptr);
    EXPECT_EQ(crate.transform().position().x, 0.0f);
    body.SetSimulated(true);
    Steps(10);
    EXPECT_NEAR(crate.transform().position().x, 0.2f, 1e-4f);
}

TEST_F(BodyLifecycleTest, DestroyingTheBodyAloneLeavesItsCollidersStanding) {
    GameObject& crate = Make("crate", {0.0f, 0.0f});
    Body(crate, RigidbodyType2D::Dynamic);
    auto& box = crate.AddComponent<BoxCollider2D>();
    h.RunFor(0.2);
    const Vector3 at = crate.transform().position();
    Destroy(*crate.GetComponent<Rigidbody2D>());
    h.RunFor(0.5);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(crate.transform().position(), at);
    // The box stands where the body had fallen to, not where it was made.
    EXPECT_EQ(Physics2D::OverlapPoint({at.x, at.y}), &box);
}

TEST_F(BodyLifecycleTest, SceneGraphMovesKinematicAndStaticShapes) {
    GameObject& carrier = Make("carrier", {0.0f, 0.0f});
    GameObject& platform = Make("platform", {0.0f, 0.0f}, &carrier.transform());
    Body(platform, RigidbodyType2D::Kinematic);
    platform.AddComponent<BoxCollider2D>();
    GameObject& sign = Make("sign", {0.0f, 3.0f}, &carrier.transform());
    sign.AddComponent<BoxCollider2D>();
    carrier.transform().SetPosition({4.0f, 1.0f, 0.0f});
    // Turning the sign's offset (0, 3) by 90 degrees gives (-3, 0); added to (4, 1) that is (1,
    // 1). The platform sits on the pivot, so the turn doesn't shift it.
    carrier.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 1.0f}), platform.GetComponent<Collider2D>());
    // The sign sat 3 above the carrier; the carrier's turn puts it 3 to its left.
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), sign.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 3.0f}), nullptr);
}

TEST_F(BodyLifecycleTest, RestingBodyFallsAsleepAndWakesWhenMoved) {
    GameObject& ground = Make("ground", {0.0f, -0.5f});
    ground.AddComponent<BoxCollider2D>().SetSize({4.0f, 1.0f});
    // A box of side 1 at y = 0.5 touches the ground's top at 0, so it rests from the start.
    GameObject& crate = Make("crate", {0.0f, 0.5f});
    Rigidbody2D& body = Body(crate, RigidbodyType2D::Dynamic);
    crate.AddComponent<BoxCollider2D>();
    EXPECT_FALSE(body.IsSleeping());
    h.RunFor(2.0);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_TRUE(body.IsAwake());
    // Put back to sleep by hand, so that the waking below can only come from the move.
    body.Sleep();
    // Moving its transform by code wakes it, and it falls from there.
    crate.transform().SetPosition({3.0f, 2.0f, 0.0f});
    // The ground spans x from -2 to 2, so nothing holds the crate up at 3.
    Steps(10);
    EXPECT_TRUE(body.IsAwake());
    EXPECT_LT(crate.transform().position().y, 2.0f);
    EXPECT_EQ(crate.transform().position().x, 3.0f);
}

TEST_F(BodyLifecycleTest, BodiesStillAliveWhenTheRunEnds) {
    for (int i = 0; i < 5; ++i) {
        GameObject& go = Make("ball", {float(i), 0.0f});
        Body(go, RigidbodyType2D::Dynamic);
        go.AddComponent<CircleCollider2D>();
    }
    h.RunFor(0.2);
    // The restart meets bodies and shapes nobody has destroyed. The ball made after it must fall
    // in the new run as usual.
    h.Restart();
    GameObject& next = Make("ball", {0.0f, 0.0f});
    Body(next, RigidbodyType2D::Dynamic);
    Steps(1);
    EXPECT_LT(next.transform().position().y, 0.0f);
}

} // namespace
