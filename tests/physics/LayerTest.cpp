/*
 * Checks that ignored layers and ignored collider pairs neither block each other nor report
 * contacts. Most tests drop a ball on a ground whose ContactRecorder writes down the callbacks,
 * then compare those with the ball's height. The layer rules are set through static Physics2D
 * calls, apart from the objects they affect.
 */
#include "ContactRecorder.hpp"
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"

using namespace engine;

namespace {

// Both layers differ from 0, the layer a creature is moved to below to leave the ignored pair.
constexpr int kBallLayer = 8;
constexpr int kGroundLayer = 9;

class LayerTest : public PhysicsTest {
  protected:
    // The recorder also stands for the ground object, as the ground's collider is fetched through
    // it.
    struct Scene {
        GameObject* ball;
        ContactRecorder* ground;
    };
    // A ball over a ground, on two layers.
    Scene Drop(float x, bool triggerGround = false) {
        // The box is one unit high, so its top is at y 0 and its bottom at -1. The ball's lower
        // edge starts at 0.75.
        GameObject& ground = Make("ground", {x, -0.5f});
        ground.layer = kGroundLayer;
        Body(ground, RigidbodyType2D::Kinematic);
        auto& box = ground.AddComponent<BoxCollider2D>();
        box.SetSize({2.0f, 1.0f});
        box.SetIsTrigger(triggerGround);
        GameObject& ball = Make("ball", {x, 1.0f});
        ball.layer = kBallLayer;
        Body(ball, RigidbodyType2D::Dynamic);
        ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        return {&ball, &ground.AddComponent<ContactRecorder>()};
    }
};

TEST_F(LayerTest, IgnoredLayersAndPairsPassThroughWithoutCallbacks) {
    struct Case {
        const char* name;
        bool trigger;
        bool ignoreLayers;
        bool ignorePair;
        // Whether the ball ends up below the ground. A trigger that ignores nothing is passed and
        // still reports contact, so this is kept apart from the callbacks.
        bool passes;
    };
    const std::vector<Case> cases{
        {"solid, nothing ignored", false, false, false, false},
        {"solid, layers ignored", false, true, false, true},
        {"solid, pair ignored", false, false, true, true},
        {"trigger, nothing ignored", true, false, false, true},
        {"trigger, layers ignored", true, true, false, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The setting outlasts one round of the loop, so each case writes it either way. Otherwise
        // the ignored layers of the second case would hide what the pair case tests.
        Physics2D::IgnoreLayerCollision(kBallLayer, kGroundLayer, c.ignoreLayers);
        Scene s = Drop(10.0f * float(i), c.trigger);
        if (c.ignorePair)
            Physics2D::IgnoreCollision(*s.ball->GetComponent<Collider2D>(),
                                       *s.ground->GetComponent<Collider2D>());
        h.RunFor(1.5);
        const bool touched = !s.ground->seen.empty();
        EXPECT_EQ(touched, !(c.ignoreLayers || c.ignorePair));
        // A ball that was stopped rests near y 0.25; below -1 its centre has left the underside of
        // the box.
        EXPECT_EQ(s.ball->transform().position().y < -1.0f, c.passes);
    }
}

TEST_F(LayerTest, LayerMatrixIsSymmetricAndCanBeUndone) {
    Physics2D::IgnoreLayerCollision(kBallLayer, kGroundLayer);
    // Asks in the opposite order to the call above, and the undo below swaps the order again.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kGroundLayer, kBallLayer));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBallLayer, kBallLayer));
    Physics2D::IgnoreLayerCollision(kGroundLayer, kBallLayer, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBallLayer, kGroundLayer));
}

// Both bodies are kinematic and overlap from the start, so the matrix alone decides whether the
// trigger reports.
TEST_F(LayerTest, KinematicTriggersFollowTheMatrixToo) {
    Physics2D::IgnoreLayerCollision(kBallLayer, kGroundLayer);
    GameObject& zone = Make("zone", {0.0f, 0.0f});
    zone.layer = kGroundLayer;
    Body(zone, RigidbodyType2D::Kinematic);
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    auto& seen = zone.AddComponent<ContactRecorder>();
    GameObject& creature = Make("creature", {0.0f, 0.0f});
    creature.layer = kBallLayer;
    Body(creature, RigidbodyType2D::Kinematic);
    creature.AddComponent<CircleCollider2D>();
    Steps(3);
    EXPECT_TRUE(seen.seen.empty());
    // A layer change takes effect at the next step.
    creature.layer = 0;
    Steps(3);
    // Changes leaves out the stays, so three steps of overlap must give exactly one enter.
    EXPECT_EQ(seen.Changes(), (std::vector<std::string>{"TriggerEnter:creature"}));
}

TEST_F(LayerTest, IgnoringAPairThatTouchesEndsIt) {
    Scene s = Drop(0.0f);
    h.RunFor(1.5);
    // The rest of the test needs a contact that already exists, so it stops here without one.
    ASSERT_EQ(s.ground->Changes(), (std::vector<std::string>{"CollisionEnter:ball"}));
    Physics2D::IgnoreCollision(*s.ball->GetComponent<Collider2D>(),
                               *s.ground->GetComponent<Collider2D>());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*s.ground->GetComponent<Collider2D>(),
                                              *s.ball->GetComponent<Collider2D>()));
    // Ignoring the pair has to end the standing contact with an exit and also let the resting ball
    // drop.
    h.RunFor(1.0);
    EXPECT_EQ(s.ground->Changes(),
              (std::vector<std::string>{"CollisionEnter:ball", "CollisionExit:ball"}));
    EXPECT_LT(s.ball->transform().position().y, -1.0f);
}

} // namespace
