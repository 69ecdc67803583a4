/*
 * Checks how contacts reach their handlers, above all when a handler destroys, disables or
 * reparents the objects involved. Both objects of a contact carry recorders that are called in
 * turn, so what the first handler does must count for calls still to come. The tests drop or shoot
 * a small body into a shape, let the handler act and count what arrives after that. Two others
 * check what a collision report contains and that a destroyed wall no longer stops a body.
 */
#include "ContactRecorder.hpp"
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"

#include <functional>
#include <utility>

using namespace engine;

namespace {

// Runs an action in its first FixedUpdate, just before that step's world step.
class FirstFixedUpdate : public Behaviour {
  public:
    explicit FirstFixedUpdate(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    void FixedUpdate() override {
        // The member is emptied before the call, so the action runs once and lives on as a
        // temporary until it returns. An empty one is skipped, because calling it would throw.
        if (action_) std::exchange(action_, nullptr)();
    }

  private:
    // Whatever the action captures by reference must live until that first run.
    std::function<void()> action_;
};

class ContactDeliveryTest : public PhysicsTest {
  protected:
    // A 4 x 1 box centred at y = -0.5, top at y = 0.
    GameObject& Ground(std::optional<RigidbodyType2D> body, bool trigger) {
        GameObject& ground = Make("ground", {0.0f, -0.5f});
        // Without a body the box stands in the world as a static shape.
        if (body) Body(ground, *body);
        auto& box = ground.AddComponent<BoxCollider2D>();
        box.SetSize({4.0f, 1.0f});
        box.SetIsTrigger(trigger);
        return ground;
    }
    // A ball of radius 0.25 dropped from y = 1.
    GameObject& Ball(RigidbodyType2D type) {
        GameObject& ball = Make("ball", {0.0f, 1.0f});
        Rigidbody2D& body = Body(ball, type, type == RigidbodyType2D::Dynamic ? 1.0f : 0.0f);
        // Gravity doesn't move a kinematic body, so it gets a speed. Its lowest point is at 0.75,
        // which at 3 units per second takes 0.25 s to reach the ground.
        if (type == RigidbodyType2D::Kinematic) body.SetVelocity({0.0f, -3.0f});
        ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        return ball;
    }
};

// One pairing to try. An empty ground means no body on it, and trigger decides whether the
// handlers hear of a trigger or a collision.
struct Meeting {
    const char* name;
    RigidbodyType2D ball;
    std::optional<RigidbodyType2D> ground;
    bool trigger;
};

TEST_F(ContactDeliveryTest, HandlerThatDestroysBothObjectsEndsTheDelivery) {
    const std::vector<Meeting> cases{
        {"dynamic ball on a static ground", RigidbodyType2D::Dynamic, std::nullopt, false},
        {"dynamic ball on a kinematic ground", RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
         false},
        {"dynamic ball into a trigger", RigidbodyType2D::Dynamic, std::nullopt, true},
        {"kinematic ball into a kinematic trigger", RigidbodyType2D::Kinematic,
         RigidbodyType2D::Kinematic, true},
    };
    for (const Meeting& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since the handlers destroy both objects.
        GameObject& ground = Ground(c.ground, c.trigger);
        GameObject& ball = Ball(c.ball);
        int calls = 0;
        // The other object is the ground or the ball, so one of them is destroyed twice in a row,
        // which has to do no harm. Both recorders share this handler and its counter.
        auto destroyBoth = [&](const ContactRecorder::Seen&, GameObject& other) {
            ++calls;
            Destroy(other);
            Destroy(ground);
            Destroy(ball);
        };
        ground.AddComponent<ContactRecorder>().onContact = destroyBoth;
        ball.AddComponent<ContactRecorder>().onContact = destroyBoth;
        h.RunFor(1.5);
        // Just one call: whichever side hears first ends it for the other, and no exit follows
        // either.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(h.Find("ground"), nullptr);
        EXPECT_EQ(h.Find("ball"), nullptr);
    }
}

TEST_F(ContactDeliveryTest, AnObjectDestroyedByOneHandlerReachesNoOther) {
    // An arrow that enters two zones (side by side, apart) in the same step.
    std::vector<ContactRecorder*> zones;
    // Boxes of side 1 centred here leave a gap of 0.1 between them. The arrow is 1.6 wide and
    // falls flat, so it reaches from -0.8 to 0.8 and enters both at once.
    for (float x : {-0.55f, 0.55f}) {
        GameObject& zone = Make("zone", {x, 0.0f});
        Body(zone, RigidbodyType2D::Kinematic);
        zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        auto& recorder = zone.AddComponent<ContactRecorder>();
        recorder.onContact = [](const ContactRecorder::Seen& s, GameObject& other) {
            if (s.kind == "TriggerEnter") Destroy(other);
        };
        zones.push_back(&recorder);
    }
    GameObject& arrow = Make("arrow", {0.0f, 2.0f});
    Body(arrow, RigidbodyType2D::Dynamic);
    arrow.AddComponent<BoxCollider2D>().SetSize({1.6f, 0.1f});
    int arrowCalls = 0;
    arrow.AddComponent<ContactRecorder>().onContact = [&](const auto&, GameObject&) {
        ++arrowCalls;
    };
    h.RunFor(1.0);
    // It doesn't matter which zone comes first, only that the second hears nothing.
    EXPECT_EQ(zones[0]->seen.size() + zones[1]->seen.size(), 1u);
    // Zero also means that a zone is told before the arrow, whose own call is then dropped.
    EXPECT_EQ(arrowCalls, 0);
    EXPECT_EQ(h.Find("arrow"), nullptr);
}

TEST_F(ContactDeliveryTest, HandlerMayStickTheArrowIntoAMovingTarget) {
    GameObject& enemy = Make("enemy", {0.0f, 0.0f});
    Body(enemy, RigidbodyType2D::Kinematic);
    GameObject& zone = Make("zone", {0.0f, 0.0f}, &enemy.transform());
    // The zone has a body of its own below the enemy's, so the arrow reports the zone as the
    // object it hit.
    Body(zone, RigidbodyType2D::Kinematic);
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);

    GameObject& arrow = Make("arrow", {-2.0f, 0.0f});
    Rigidbody2D& body = Body(arrow, RigidbodyType2D::Dynamic, 0.0f);
    body.SetVelocity({8.0f, 0.0f});
    arrow.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.05f});
    arrow.AddComponent<ContactRecorder>().onContact = [&](const ContactRecorder::Seen& s,
                                                          GameObject& other) {
        // Later reports, such as an exit once the box is off, must not run this again.
        if (s.kind != "TriggerEnter") return;
        // Kinematic, so that gravity and contacts no longer push it. Such a body still moves at
        // its velocity, so that is cleared next, and the box goes off so that it meets nothing
        // more. Only then does it join its parent.
        body.SetIsKinematic(true);
        body.SetVelocity({});
        arrow.GetComponent<BoxCollider2D>()->SetEnabled(false);
        arrow.transform().SetParent(&other.transform());
    };
    h.RunFor(1.0);
    ASSERT_EQ(arrow.transform().parent(), &zone.transform());
    const Vector3 stuck = arrow.transform().position();
    EXPECT_LT(stuck.x, 0.0f);

    // The target moves by code: the arrow's body follows its new parent.
    for (int i = 0; i < 30; ++i) {
        enemy.transform().Translate({0.1f, 0.05f, 0.0f});
        h.Step();
    }
    // A last fixed step lets the body take up the final move. Thirty moves of (0.1, 0.05) add up
    // to (3, 1.5).
    Steps(1);
    EXPECT_NEAR(body.position().x, stuck.x + 3.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, stuck.y + 1.5f, 1e-4f);
    // Being carried along gives the arrow no speed of its own.
    EXPECT_EQ(body.velocity(), Vector2{});
}

TEST_F(ContactDeliveryTest, CollisionReportsBothSidesOfTheContact) {
    GameObject& ground = Ground(std::nullopt, false);
    GameObject& ball = Ball(RigidbodyType2D::Dynamic);
    auto& onGround = ground.AddComponent<ContactRecorder>();
    auto& onBall = ball.AddComponent<ContactRecorder>();
    h.RunFor(1.0);
    ASSERT_EQ(onBall.Changes(), (std::vector<std::string>{"CollisionEnter:ground"}));
    ASSERT_EQ(onGround.Changes(), (std::vector<std::string>{"CollisionEnter:ball"}));
    const auto& b = onBall.seen.front();
    const auto& g = onGround.seen.front();
    // Empty because this ground was made without a body.
    EXPECT_EQ(b.otherBody, "");
    EXPECT_EQ(g.otherBody, "ball");
    // The ball falls at about 4 units per second when it lands.
    EXPECT_GT(b.relativeVelocity.y, 3.0f);
    // Each side gets the velocity from its own point of view, so the two are exact opposites.
    EXPECT_EQ(g.relativeVelocity, -b.relativeVelocity);
    ASSERT_FALSE(b.contacts.empty());
    ASSERT_EQ(g.contacts.size(), b.contacts.size());
    // Normals point toward the receiver.
    EXPECT_NEAR(b.contacts[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(b.contacts[0].point.y, 0.0f, 0.1f);

    // Thrown upward to end the contact. The recorders keep their earlier entries, so the exit
    // comes after the enter.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 10.0f});
    h.RunFor(0.5);
    EXPECT_EQ(onBall.Changes(),
              (std::vector<std::string>{"CollisionEnter:ground", "CollisionExit:ground"}));
    EXPECT_EQ(onGround.Changes(),
              (std::vector<std::string>{"CollisionEnter:ball", "CollisionExit:ball"}));
}

TEST_F(ContactDeliveryTest, DestroyedObjectStopsCollidingAtTheNextStep) {
    // The wall's left face is at 0.9 and the ball's edge at 0.6 + 0.25 = 0.85, so they are 0.05
    // apart and don't touch.
    GameObject& wall = Make("wall", {1.0f, 0.0f});
    wall.AddComponent<BoxCollider2D>().SetSize({0.2f, 4.0f});
    GameObject& ball = Make("ball", {0.6f, 0.0f});
    Rigidbody2D& body = Body(ball, RigidbodyType2D::Dynamic, 0.0f);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    auto& seen = ball.AddComponent<ContactRecorder>();
    Steps(3); // the ball waits beside the wall: Box2D holds a contact for the pair
    // Destroyed just before the step that would stop the ball; freed only at the frame's end.
    ball.AddComponent<FirstFixedUpdate>([&] {
        Destroy(wall);
        // At 0.6 per step the two steps take the ball from 0.6 to 1.8. A wall still in force would
        // hold it at about 0.65.
        body.SetVelocity({30.0f, 0.0f});
    });
    Steps(2);
    EXPECT_TRUE(seen.seen.empty());
    // The full speed shows that not even a glancing contact was worked out.
    EXPECT_NEAR(body.velocity().x, 30.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.5f);
    // At y = 1.5 the ray passes above the ball but would cross the wall, which reached up to 2.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 1.5f}, {1.0f, 0.0f}, 5.0f));
}

} // namespace
