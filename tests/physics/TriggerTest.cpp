/*
 * Moves or places small shapes over a trigger zone and checks which enter, stay and exit events
 * come out. Each test builds a zone with a ContactRecorder, adds a second object, advances physics
 * with Steps and then reads the recorder. Changes() yields the enters and exits in order, while
 * stays are counted apart with Count. Only the crossing test attaches a Mover; the others place
 * the object on the zone directly and change its body, its activity or its collider.
 */
#include "ContactRecorder.hpp"
#include "PhysicsTest.hpp"

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"

using namespace engine;

namespace {

// Carries its object to the right at a steady speed, the way the case asks.
class Mover : public Behaviour {
  public:
    enum class Way { MovePosition, Transform, Velocity };
    Mover(Way way, float speed) : way_(way), speed_(speed) {}

  protected:
    // The velocity is given once and the body keeps it, so this way needs a Rigidbody2D on the
    // object. The other two ways move a little in each fixed update.
    void Start() override {
        if (way_ == Way::Velocity) GetComponent<Rigidbody2D>()->SetVelocity({speed_, 0.0f});
    }
    void FixedUpdate() override {
        // Distance per physics step of 0.02 s: at speed 5 this is 0.1 units.
        const float step = speed_ * 0.02f;
        if (way_ == Way::MovePosition) {
            Rigidbody2D* body = GetComponent<Rigidbody2D>();
            body->MovePosition(body->position() + Vector2{step, 0.0f});
        } else if (way_ == Way::Transform) {
            // Needs no body, so it also carries an object that has only a collider.
            transform().Translate({step, 0.0f, 0.0f});
        }
    }

  private:
    Way way_;
    float speed_;
};

class TriggerTest : public PhysicsTest {
  protected:
    // A 1 x 1 trigger zone at the origin.
    ContactRecorder& Zone(bool withBody) {
        GameObject& zone = Make("zone", {0.0f, 0.0f});
        if (withBody) Body(zone, RigidbodyType2D::Kinematic);
        // Only the zone's collider is a trigger. That is enough for both sides of the pair to get
        // trigger events, as the crossing test checks with a recorder on each.
        zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        return zone.AddComponent<ContactRecorder>();
    }
    // A creature of radius 0.2 at (-3, 0).
    GameObject& Creature(std::optional<RigidbodyType2D> body) {
        GameObject& creature = Make("creature", {-3.0f, 0.0f});
        if (body) Body(creature, *body, 0.0f);
        creature.AddComponent<CircleCollider2D>().SetRadius(0.2f);
        return creature;
    }
};

struct Crossing {
    const char* name;
    bool zoneBody;                       // kinematic zone, or a collider without a body
    std::optional<RigidbodyType2D> body; // the creature's body, if any
    Mover::Way way;
};

TEST_F(TriggerTest, CreatureCrossingAZoneEntersOnceAndExitsOnce) {
    using Way = Mover::Way;
    const std::vector<Crossing> cases{
        {"kinematic by MovePosition, kinematic zone", true, RigidbodyType2D::Kinematic,
         Way::MovePosition},
        {"kinematic by transform, kinematic zone", true, RigidbodyType2D::Kinematic,
         Way::Transform},
        {"kinematic by velocity, kinematic zone", true, RigidbodyType2D::Kinematic, Way::Velocity},
        {"no body, by transform, kinematic zone", true, std::nullopt, Way::Transform},
        {"kinematic by transform, zone without body", false, RigidbodyType2D::Kinematic,
         Way::Transform},
        {"dynamic by velocity, kinematic zone", true, RigidbodyType2D::Dynamic, Way::Velocity},
    };
    // All cases run in one world, so each one has to clear away its own objects before the next
    // begins.
    for (const Crossing& c : cases) {
        SCOPED_TRACE(c.name);
        ContactRecorder& zone = Zone(c.zoneBody);
        GameObject& creature = Creature(c.body);
        creature.AddComponent<Mover>(c.way, 5.0f);
        auto& own = creature.AddComponent<ContactRecorder>();
        Steps(60); // 6 units: from x = -3 to x = 3

        EXPECT_EQ(zone.Changes(),
                  (std::vector<std::string>{"TriggerEnter:creature", "TriggerExit:creature"}));
        EXPECT_EQ(own.Changes(),
                  (std::vector<std::string>{"TriggerEnter:zone", "TriggerExit:zone"}));
        // Guards front() and back() below, which need at least one recorded event.
        ASSERT_FALSE(zone.seen.empty());
        // The shapes meet at x = -0.7 and part at 0.7; Box2D reports one step late (0.1).
        EXPECT_NEAR(zone.seen.front().otherX, -0.7f, 0.21f);
        // Half the zone plus the creature's radius gives 0.5 + 0.2 = 0.7. The tolerance of 0.21
        // leaves room for two steps of 0.1.
        EXPECT_NEAR(zone.seen.back().otherX, 0.7f, 0.21f);
        // The overlap is 1.4 units long, about 14 steps at 0.1 each, so more than 5 stays is a
        // loose lower bound.
        EXPECT_GT(zone.Count("TriggerStay"), 5);
        // Both objects go and a frame passes before the next case puts a new zone and creature in
        // the same places.
        Destroy(zone.gameObject());
        Destroy(creature);
        h.Step();
    }
}

TEST_F(TriggerTest, ChangingTheBodyTypeInsideAZoneKeepsOnePair) {
    ContactRecorder& zone = Zone(true);
    GameObject& arrow = Make("arrow", {0.0f, 0.0f});
    Rigidbody2D& body = Body(arrow, RigidbodyType2D::Kinematic, 0.0f);
    arrow.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    Steps(3);
    // Box2D drops and remakes the contacts of a body whose type changes.
    body.SetIsKinematic(false);
    Steps(3);
    body.SetIsKinematic(true);
    Steps(3);
    // The list holds no exit and no second enter, although the contacts were remade twice.
    EXPECT_EQ(zone.Changes(), (std::vector<std::string>{"TriggerEnter:arrow"}));
    // Nine physics steps ran: the first gives the enter and the other eight a stay each, so
    // neither type change costs or doubles an event.
    EXPECT_EQ(zone.Count("TriggerStay"), 8);
}

TEST_F(TriggerTest, LeavingTheWorldEndsThePairForTheOtherSide) {
    ContactRecorder& zone = Zone(true);
    GameObject& creature = Creature(RigidbodyType2D::Kinematic);
    creature.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(2);
    // Deactivating the object must end the pair for the zone, and activating it again must start a
    // new one. Disabling just the collider further down has to end it in the same way.
    creature.SetActive(false);
    Steps(2);
    creature.SetActive(true);
    Steps(2);
    creature.GetComponent<CircleCollider2D>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(zone.Changes(),
              (std::vector<std::string>{"TriggerEnter:creature", "TriggerExit:creature",
                                        "TriggerEnter:creature", "TriggerExit:creature"}));
}

// Neither object has a body here. In the crossing test a body on one side is enough to raise
// events, so this marks the limit. It checks seen rather than Changes(), which rules out stays
// too.
TEST_F(TriggerTest, StaticShapesRaiseNoTriggersBetweenThemselves) {
    ContactRecorder& zone = Zone(false);
    Creature(std::nullopt).transform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(5);
    EXPECT_TRUE(zone.seen.empty());
}

} // namespace
