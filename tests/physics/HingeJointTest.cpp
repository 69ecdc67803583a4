/*
 * Checks that a hinge keeps its pin together, obeys its angle limits and follows the state of the
 * bodies it joins. The tests lay out bars whose ends meet at the pin, let the world run and then
 * compare the anchor points in world space or read the joint angle. A hinge without a connected
 * body pins its bar to the world.
 */
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

class HingeJointTest : public PhysicsTest {
  protected:
    // A 1 x 0.2 bar centred at position.
    Rigidbody2D& Bar(const std::string& name, Vector2 position, RigidbodyType2D type) {
        GameObject& bar = Make(name, position);
        Rigidbody2D& body = Body(bar, type);
        bar.AddComponent<BoxCollider2D>().SetSize({1.0f, 0.2f});
        return body;
    }
    // Goes through the transform, so the result includes the body's current turn as well as its
    // position.
    static Vector2 WorldPoint(const Rigidbody2D& body, Vector2 local) {
        return body.transform().TransformPoint({local.x, local.y, 0.0f});
    }
};

TEST_F(HingeJointTest, HoldsTwoBodiesTogetherAtThePin) {
    for (RigidbodyType2D start : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
        SCOPED_TRACE(start == RigidbodyType2D::Dynamic ? "dynamic" : "kinematic, then dynamic");
        // Moves the second pair well away from the first, which is still in the world.
        const float x = start == RigidbodyType2D::Dynamic ? 0.0f : 20.0f;
        Rigidbody2D& upper = Bar("upper", {x, 0.0f}, start);
        Rigidbody2D& lower = Bar("lower", {x + 1.0f, 0.0f}, start);
        auto& hinge = lower.gameObject().AddComponent<HingeJoint2D>();
        hinge.SetConnectedBody(&upper);
        // Sets the anchor on lower alone. Its left end lies at x + 0.5 in the world, which is
        // (0.5, 0) in upper's space, and the hinge has to work out that connected anchor itself.
        hinge.SetAnchor({-0.5f, 0.0f});
        ASSERT_TRUE(hinge.isConnected());
        EXPECT_EQ(hinge.connectedAnchor(), (Vector2{0.5f, 0.0f}));
        if (start == RigidbodyType2D::Kinematic) {
            // Lets the hinge exist for a while between two kinematic bodies, so it has to start
            // working when they turn dynamic later.
            h.RunFor(0.5);
            upper.SetIsKinematic(false);
            lower.SetIsKinematic(false);
        }
        lower.SetAngularVelocity(360.0f); // the pair folds about the pin as it falls
        h.RunFor(1.0);
        // A free fall of one second covers about 4.9 units; the bound leaves room for the swing.
        EXPECT_LT(upper.transform().position().y, -3.0f);
        EXPECT_GT(std::abs(hinge.jointAngle()), 10.0f);
        EXPECT_LT(
            Vector2::Distance(WorldPoint(upper, {0.5f, 0.0f}), WorldPoint(lower, {-0.5f, 0.0f})),
            0.01f);
    }
}

TEST_F(HingeJointTest, LimitsStopTheTurn) {
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "free");
        const float x = limited ? 10.0f : 0.0f;
        // A bar pinned to the world at its left end swings down.
        Rigidbody2D& bar = Bar("bar", {x + 0.5f, 0.0f}, RigidbodyType2D::Dynamic);
        auto& hinge = bar.gameObject().AddComponent<HingeJoint2D>();
        // The bar's centre is at x + 0.5, so this end lies at x, the point the pin is compared
        // with below.
        hinge.SetAnchor({-0.5f, 0.0f});
        hinge.SetUseLimits(limited);
        // The limits are set in both runs, so the free run also shows that they do nothing while
        // switched off.
        hinge.SetLimits({-30.0f, 30.0f});
        float lowest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            h.Step();
            // Keeps the furthest downward turn of the whole run, since the free bar may have swung
            // back by the last frame.
            lowest = std::min(lowest, hinge.jointAngle());
        }
        EXPECT_LT(Vector2::Distance(WorldPoint(bar, {-0.5f, 0.0f}), {x, 0.0f}), 0.01f);
        if (limited) {
            EXPECT_NEAR(lowest, -30.0f, 1.0f);
            // The bar started unturned, so its rotation matches the joint angle once it rests at
            // the limit.
            EXPECT_NEAR(bar.rotation(), -30.0f, 1.0f);
        } else {
            EXPECT_LT(lowest, -80.0f); // it swings through the bottom
        }
    }
}

TEST_F(HingeJointTest, ComesBackWithItsBodies) {
    Rigidbody2D& upper = Bar("upper", {0.0f, 0.0f}, RigidbodyType2D::Static);
    Rigidbody2D& lower = Bar("lower", {1.0f, 0.0f}, RigidbodyType2D::Dynamic);
    auto& hinge = lower.gameObject().AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&upper);
    hinge.SetAnchor({-0.5f, 0.0f});
    upper.gameObject().SetActive(false);
    EXPECT_FALSE(hinge.isConnected());
    h.RunFor(0.5);
    EXPECT_LT(lower.transform().position().y, -0.5f); // it fell on its own
    // Restores the layout from before the fall, one unit to the left of lower and turned alike,
    // while upper is still inactive. The pin ends therefore meet again when the hinge reconnects.
    upper.transform().SetPosition(lower.transform().position() + Vector3{-1.0f, 0.0f, 0.0f});
    upper.transform().SetRotation(lower.transform().rotation());
    upper.gameObject().SetActive(true);
    EXPECT_TRUE(hinge.isConnected());
    Destroy(upper.gameObject());
    // The hinge sits on lower, so it outlives upper and can still be asked after the frame that
    // follows the destruction.
    h.Step();
    EXPECT_FALSE(hinge.isConnected());
    h.RunFor(0.5);
    EXPECT_FALSE(hinge.isConnected());
}

} // namespace
