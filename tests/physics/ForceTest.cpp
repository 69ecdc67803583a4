/*
 * Checks how forces, impulses and gravity become velocity and movement over fixed world steps. The
 * tests build bodies with Make and Body, advance the world and compare the result with values
 * worked out by hand for a step of kStep seconds. A plain force has to wait for a step and is then
 * used up, while an impulse shows in the velocity before a step is taken. Bodies that share a test
 * stand 10 or 5 units apart, so they do not meet.
 */
#include "PhysicsTest.hpp"

#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"

#include <functional>

using namespace engine;

namespace {
// The expected values hold only if the world advances by this many seconds per step; 50 steps then
// make one second.
constexpr float kStep = 0.02f;
constexpr float kArrowMass = 0.0347f;
// Has to equal the world's default gravity, which GravityIsAWorldSetting compares with it
// directly.
constexpr float kGravity = -9.81f;

class ForceTest : public PhysicsTest {};

// One order of setup calls on a kinematic body; the name labels a failure in the loops below.
struct LaunchOrder {
    const char* name;
    std::function<void(Rigidbody2D&)> launch;
};

// The three orders must end in the same state, so neither the mass nor a waiting force may be lost
// when the body type changes.
TEST_F(ForceTest, ForceModeActsForExactlyOneStep) {
    const Vector2 force{30.0f, 0.0f};
    const std::vector<LaunchOrder> orders{
        {"dynamic, then mass, then force",
         [&](Rigidbody2D& b) {
             b.SetIsKinematic(false);
             b.SetMass(kArrowMass);
             b.AddForce(force);
         }},
        {"mass while kinematic, then dynamic, then force",
         [&](Rigidbody2D& b) {
             b.SetMass(kArrowMass);
             b.SetIsKinematic(false);
             b.AddForce(force);
         }},
        {"force while kinematic, then dynamic",
         [&](Rigidbody2D& b) {
             // The force arrives while the body is still kinematic and has to be kept until the
             // body is dynamic at the step.
             b.SetMass(kArrowMass);
             b.AddForce(force);
             b.SetIsKinematic(false);
         }},
    };
    std::vector<Rigidbody2D*> bodies;
    for (size_t i = 0; i < orders.size(); ++i) {
        GameObject& arrow = Make("arrow" + std::to_string(i), {0.0f, 10.0f * float(i)});
        // The collider's density alone would give another mass.
        arrow.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        // Starts kinematic so that the switch to dynamic is part of what each order tests.
        Rigidbody2D& body = Body(arrow, RigidbodyType2D::Kinematic);
        orders[i].launch(body);
        bodies.push_back(&body);
    }
    Steps(1);
    const float launched = force.x * kStep / kArrowMass; // 17.29 units per second
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(orders[i].name);
        EXPECT_FLOAT_EQ(bodies[i]->mass(), kArrowMass);
        EXPECT_NEAR(bodies[i]->velocity().x, launched, 1e-4f);
        EXPECT_NEAR(bodies[i]->velocity().y, kGravity * kStep, 1e-5f);
        // Semi-implicit: the first step already moves by the new velocity.
        EXPECT_NEAR(bodies[i]->transform().position().x, launched * kStep, 1e-5f);
    }
    // No new force is added here. An unchanged x velocity shows that the force was used up in the
    // first step, while gravity goes on adding to y: 2 * -9.81 * 0.02 = -0.3924.
    Steps(1);
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(orders[i].name);
        EXPECT_NEAR(bodies[i]->velocity().x, launched, 1e-4f);
        EXPECT_NEAR(bodies[i]->velocity().y, 2.0f * kGravity * kStep, 1e-5f);
    }
}

TEST_F(ForceTest, ForceAddedWhileTimeStandsStillActsAtTheNextStep) {
    GameObject& arrow = Make("arrow", {0.0f, 0.0f});
    Rigidbody2D& body = Body(arrow, RigidbodyType2D::Dynamic, 0.0f);
    body.SetMass(kArrowMass);
    Time::SetTimeScale(0.0f);
    body.AddForce({10.0f, 0.0f});
    // Runs for a length of time instead of calling Steps, which waits for the step count to rise.
    h.RunFor(0.5);
    EXPECT_EQ(body.velocity(), Vector2{});
    Time::SetTimeScale(1.0f);
    // Time has to run again before this call. The waiting force then acts for one step: 10 * 0.02
    // / 0.0347 is about 5.76.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 10.0f * kStep / kArrowMass, 1e-4f);
}

TEST_F(ForceTest, ImpulseChangesTheVelocityAtOnceAndOnlyOfDynamicBodies) {
    GameObject& a = Make("dynamic", {0.0f, 0.0f});
    Rigidbody2D& dynamic = Body(a, RigidbodyType2D::Dynamic, 0.0f);
    dynamic.SetMass(2.0f);
    // Divided by the mass of 2, the impulse gives (2, -3) at once, with no step between the call
    // and the check.
    dynamic.AddForce({4.0f, -6.0f}, ForceMode2D::Impulse);
    EXPECT_EQ(dynamic.velocity(), (Vector2{2.0f, -3.0f}));

    GameObject& k = Make("kinematic", {5.0f, 0.0f});
    Rigidbody2D& kinematic = Body(k, RigidbodyType2D::Kinematic);
    // Neither mode may move a kinematic body, not even after three steps.
    kinematic.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    kinematic.AddForce({4.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(kinematic.velocity(), Vector2{});
    EXPECT_EQ(k.transform().position(), (Vector3{5.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(dynamic.velocity().x, 2.0f, 1e-6f);
}

TEST_F(ForceTest, GravityOverOneSecondOfSteps) {
    // Zero leaves the body hanging, and -1 makes it rise.
    const std::vector<float> scales{1.0f, 0.5f, 0.0f, -1.0f};
    std::vector<Rigidbody2D*> bodies;
    for (size_t i = 0; i < scales.size(); ++i) {
        GameObject& go = Make("falling" + std::to_string(i), {10.0f * float(i), 0.0f});
        bodies.push_back(&Body(go, RigidbodyType2D::Dynamic, scales[i]));
    }
    Steps(50);
    for (size_t i = 0; i < scales.size(); ++i) {
        SCOPED_TRACE(scales[i]);
        const float g = kGravity * scales[i];
        // Fifty steps are one second, so the speed equals g. The distance at scale 1 is 9.81 *
        // 0.0004 * 1275, about 5.003, a little more than the 4.905 of a continuous fall.
        EXPECT_NEAR(bodies[i]->velocity().y, g, 1e-3f);
        // After n steps: y = g·h²·n(n+1)/2, the stepped fall.
        EXPECT_NEAR(bodies[i]->transform().position().y, g * kStep * kStep * 50 * 51 / 2, 1e-3f);
        EXPECT_FLOAT_EQ(bodies[i]->transform().position().x, 10.0f * float(i));
    }
}

TEST_F(ForceTest, GravityIsAWorldSetting) {
    EXPECT_EQ(physics().gravity(), (Vector2{0.0f, kGravity}));
    // Replaces both axes, so the downward pull is gone and one second gives 1 unit per second
    // along x.
    physics().SetGravity({1.0f, 0.0f});
    GameObject& go = Make("pushed", {0.0f, 0.0f});
    Rigidbody2D& body = Body(go, RigidbodyType2D::Dynamic);
    Steps(50);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
}

} // namespace
