/*
 * Checks bodies whose shapes sit on child objects: which body a collider belongs to, who hears of
 * its contacts, and how mass and centre come about. A collider whose own object has no body
 * belongs to the body of its parent, so the link must be worked out anew when a parent changes or
 * a body is added. The tests build a small hierarchy, let fixed steps pass and read recorders,
 * point queries or the body itself.
 */
#include "ContactRecorder.hpp"
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"

using namespace engine;

namespace {

class CompoundBodyTest : public PhysicsTest {};

TEST_F(CompoundBodyTest, ChildColliderIsPartOfTheParentsBody) {
    GameObject& figure = Make("figure", {0.0f, 2.0f});
    Rigidbody2D& body = Body(figure, RigidbodyType2D::Dynamic);
    // Make takes a world position even with a parent: the legs at 1.5 hang 0.5 below the figure at
    // 2.
    GameObject& legs = Make("legs", {0.0f, 1.5f}, &figure.transform());
    auto& legBox = legs.AddComponent<BoxCollider2D>();
    legBox.SetSize({0.5f, 0.5f});
    auto& onFigure = figure.AddComponent<ContactRecorder>();
    auto& onLegs = legs.AddComponent<ContactRecorder>();

    GameObject& ground = Make("ground", {0.0f, -0.5f});
    ground.AddComponent<BoxCollider2D>().SetSize({4.0f, 1.0f});
    auto& onGround = ground.AddComponent<ContactRecorder>();

    EXPECT_EQ(legBox.attachedRigidbody(), &body);
    // The figure has no shape of its own, so the child's box is the whole list.
    EXPECT_EQ(body.attachedColliders(), (std::vector<Collider2D*>{&legBox}));
    h.RunFor(2.0);

    // The figure rests on its legs: the legs' box sits on the ground.
    EXPECT_NEAR(legs.transform().position().y, 0.25f, 0.02f);
    // Half of the 0.5 box puts the legs at 0.25, and the figure stays 0.5 above them.
    EXPECT_NEAR(figure.transform().position().y, 0.75f, 0.02f);
    ASSERT_EQ(onGround.Changes(), (std::vector<std::string>{"CollisionEnter:legs"}));
    // The contact names the legs as collider, but the body behind it is the figure's.
    EXPECT_EQ(onGround.seen[0].otherBody, "figure");
    // Both the collider's object and the body's object hear of it.
    ASSERT_EQ(onLegs.Changes(), (std::vector<std::string>{"CollisionEnter:ground"}));
    EXPECT_EQ(onLegs.seen[0].ownCollider, "legs");
    ASSERT_EQ(onFigure.Changes(), (std::vector<std::string>{"CollisionEnter:ground"}));
    // The figure's recorder is told which of its parts was hit, though it sits on another object.
    EXPECT_EQ(onFigure.seen[0].ownCollider, "legs");
}

TEST_F(CompoundBodyTest, TriggerOnAChildReachesTheBodyHolder) {
    GameObject& enemy = Make("enemy", {0.0f, 0.0f});
    Body(enemy, RigidbodyType2D::Kinematic);
    GameObject& head = Make("head", {0.0f, 1.0f}, &enemy.transform());
    head.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    auto& onEnemy = enemy.AddComponent<ContactRecorder>();
    auto& onHead = head.AddComponent<ContactRecorder>();

    GameObject& arrow = Make("arrow", {-2.0f, 1.0f});
    // At 10 units per second, 0.3 s takes the arrow from x = -2 to about 1, past the head's centre
    // at 0. Without gravity it keeps its height.
    Body(arrow, RigidbodyType2D::Dynamic, 0.0f).SetVelocity({10.0f, 0.0f});
    arrow.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.05f});
    auto& onArrow = arrow.AddComponent<ContactRecorder>();
    h.RunFor(0.3);

    ASSERT_FALSE(onArrow.seen.empty());
    EXPECT_EQ(onArrow.seen[0].kind + ":" + onArrow.seen[0].other, "TriggerEnter:head");
    EXPECT_EQ(onArrow.seen[0].otherBody, "enemy");
    // Only the first report is compared, since others may follow while the arrow passes through.
    EXPECT_EQ(onHead.Changes().front(), "TriggerEnter:arrow");
    EXPECT_EQ(onEnemy.Changes().front(), "TriggerEnter:arrow");
}

TEST_F(CompoundBodyTest, CollidersFollowReparentingAndTheirBodysComing) {
    GameObject& left = Make("left", {-5.0f, 0.0f});
    Rigidbody2D& leftBody = Body(left, RigidbodyType2D::Kinematic);
    GameObject& right = Make("right", {5.0f, 0.0f});
    GameObject& part = Make("part", {-5.0f, 1.0f}, &left.transform());
    auto& box = part.AddComponent<BoxCollider2D>();
    ASSERT_EQ(box.attachedRigidbody(), &leftBody);

    // Keeping its local pose: 1 above its new parent.
    part.transform().SetParent(&right.transform(), false);
    Steps(1);
    // The new parent has no body yet, so the box belongs to none and stands on its own.
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 1.0f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({-5.0f, 1.0f}), nullptr);

    // A body added later takes over colliders already below it, here without a step in between.
    Rigidbody2D& rightBody = Body(right, RigidbodyType2D::Kinematic);
    EXPECT_EQ(box.attachedRigidbody(), &rightBody);
    EXPECT_TRUE(leftBody.attachedColliders().empty());

    // Moving the child inside its body moves its shape.
    part.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 1.0f}), nullptr);
    // The body has not moved; only the shape's place within it has changed.
    EXPECT_EQ(Physics2D::OverlapPoint({5.0f, 3.0f}), &box);
}

TEST_F(CompoundBodyTest, MassStaysTheBodysAndTheCentreComesFromTheShapes) {
    GameObject& hammer = Make("hammer", {0.0f, 0.0f});
    Rigidbody2D& body = Body(hammer, RigidbodyType2D::Dynamic, 0.0f);
    body.SetMass(2.0f);
    GameObject& head = Make("head", {1.0f, 0.0f}, &hammer.transform());
    head.AddComponent<BoxCollider2D>();
    GameObject& tail = Make("tail", {-1.0f, 0.0f}, &hammer.transform());
    auto& tailBox = tail.AddComponent<BoxCollider2D>();
    tailBox.SetDensity(3.0f);
    // The colliders' densities leave a mass that was set by hand alone.
    EXPECT_FLOAT_EQ(body.mass(), 2.0f);
    // The heavier tail pulls the centre left: (1 · 1 + 3 · -1) / 4.
    EXPECT_NEAR(body.worldCenterOfMass().x, -0.5f, 1e-5f);
    body.AddForce({0.0f, 100.0f});
    Steps(1);
    // 100 · 0.02 / 2 gives 1. With the 4 that the shapes would weigh it would be 0.5, so this also
    // shows which mass counts.
    EXPECT_NEAR(body.velocity().y, 100.0f * 0.02f / 2.0f, 1e-4f);
    // Spinning, it turns about that centre.
    body.SetAngularVelocity(180.0f);
    // Fifty steps are one second, half a turn at 180 degrees per second. The hammer's origin goes
    // from 0.5 right of the centre at -0.5 to 0.5 left of it, at -1.
    Steps(50);
    EXPECT_NEAR(body.worldCenterOfMass().x, -0.5f, 1e-3f);
    EXPECT_NEAR(hammer.transform().position().x, -1.0f, 0.01f);

    // From here the mass follows area times density.
    body.SetUseAutoMass(true);
    EXPECT_NEAR(body.mass(), 4.0f, 1e-4f); // 1 x 1 at density 1 and 3
}

} // namespace
