/*
 * Checks what happens when a flying arrow meets an enemy's zones, a helmet or a gift. The fixture
 * builds a figure from trigger colliders and fires an arrow at a chosen height, then the tests
 * read parents, colliders, health and live handles to see the outcome. The arrow type in the
 * inventory is shared by all shots of a test, so it has to be set before firing. Targets and
 * arrows left over in a loop are destroyed before the next case, as they would stand in its way.
 */
#include "archery/BodyScript.hpp"
#include "archery/HeadScript.hpp"
#include "archery/HelmetScript.hpp"
#include "archery/LegScript.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::Harness;

namespace {

// An enemy archer cut into zones at x = 3: head at y 0 with a helmet above it, body below,
// legs below that. Arrows are sent flying at it from the left at a chosen height.
class ArrowContactTest : public ::testing::Test {
  protected:
    // The inventory object must exist before inventory() is used, as that dereferences the
    // instance. Templates are registered here because Fire loads arrows by path. The arrow type is
    // set after the first step, so it holds whatever that step did.
    ArrowContactTest() : h(Harness::EngineOnly()) {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>();
        GameObject::Create("inventory").AddComponent<InventoryController>();
        ArrowTemplates::Register();
        h.Step();
        inventory().currentArrow = ArrowType::Standard;
    }
    // Makes each test of the fixture fail if an error was logged. The body runs before the members
    // are destroyed, so the harness is still there to ask.
    ~ArrowContactTest() override { EXPECT_EQ(h.errorCount(), 0); }

    static InventoryController& inventory() { return *InventoryController::instance(); }

    // Builds a hit zone that is placed relative to its parent. The body is kinematic so that
    // gravity and hits don't move it, and the collider is a trigger so that an arrow can enter it
    // instead of bouncing off.
    static GameObject& Zone(GameObject& parent, std::string name, Vector3 local, Vector2 size) {
        GameObject& zone = GameObject::Create(std::move(name), &parent.transform());
        zone.transform().SetLocalPosition(local);
        zone.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        return zone;
    }

    // The helmet spans 0.48 to 0.72 above the head's centre, while the head ends at 0.25. A level
    // shot at 0.6 therefore aims at the helmet and not at the head.
    static GameObject& Helmet(GameObject& head) {
        GameObject& helmet = GameObject::Create("helmet", &head.transform());
        helmet.tag = "Helmet";
        helmet.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        helmet.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& shape = helmet.AddComponent<engine::PolygonCollider2D>();
        shape.SetIsTrigger(true);
        shape.SetPoints({{-0.25f, -0.12f}, {0.25f, -0.12f}, {0.2f, 0.12f}, {-0.2f, 0.12f}});
        return helmet;
    }

    // An enemy archer's figure (or, with tag "Player", the player's own).
    GameObject& Figure(EnemyType type, const char* tag = "Enemy") {
        GameObject& root = GameObject::Create("figure");
        root.tag = tag;
        root.transform().SetPosition({3.0f, 0.0f, 0.0f});
        // A figure tagged otherwise gets no EnemyBehaviour, so HealthOf must not be called on it.
        if (root.CompareTag("Enemy")) root.AddComponent<EnemyBehaviour>().type = type;
        // The heights don't overlap: head from -0.25 to 0.25, body from -1.25 to -0.35, legs from
        // -2.1 to -1.3. A level shot can thus be aimed at one zone.
        GameObject& head = Zone(root, "head", {}, {0.5f, 0.5f});
        head.AddComponent<HeadScript>();
        Zone(root, "body", {0.0f, -0.8f, 0.0f}, {0.5f, 0.9f}).AddComponent<BodyScript>();
        Zone(root, "legs", {0.0f, -1.7f, 0.0f}, {0.5f, 0.8f}).AddComponent<LegScript>();
        Helmet(head);
        h.Step();
        return root;
    }

    // A thrown arrow at height y, flying right at 15 units per second.
    ArrowMovement& Fire(float y, const char* path = "Single/arrowNormal") {
        return Fire({1.5f, y, 0.0f}, {15.0f, 0.0f}, path);
    }
    // Spawns the arrow, lets one frame pass, then launches it and runs 0.3 seconds. The returned
    // reference is valid only while the arrow lives, so tests check arrowObject before using it.
    ArrowMovement& Fire(Vector3 from, Vector2 velocity, const char* path) {
        GameObject& go = engine::Instantiate(*engine::Resources::Load(path), from,
                                             engine::Quaternion::identity());
        // This handle turns false once the arrow is destroyed, which is how the tests tell a
        // stopped arrow from a surviving one.
        arrowObject = go;
        h.Step();
        auto& arrow = *go.GetComponent<ArrowMovement>();
        arrow.isThrown = true;
        auto& body = *go.GetComponent<engine::Rigidbody2D>();
        body.SetIsKinematic(false);
        // Without gravity the arrow keeps its height. At 15 units a second it covers 4.5 units in
        // 0.3 seconds, so an unhindered shot from x = 1.5 ends near x = 6, past the figure at 3.
        body.SetGravityScale(0.0f);
        body.SetVelocity(velocity);
        h.RunFor(0.3);
        return arrow;
    }

    static float HealthOf(GameObject& figure) {
        return figure.GetComponent<EnemyBehaviour>()->health;
    }
    // Gives null if the path has no match; callers that dereference the result rely on the part
    // being there.
    static GameObject* Find(GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Looks at direct children only, so blood in one zone isn't counted for another.
    static bool Bleeds(GameObject& zone) {
        for (engine::Transform* child : zone.transform().children())
            if (child->gameObject().name == "bloodParticle") return true;
        return false;
    }

    Harness h;
    engine::Ref<GameObject> arrowObject;
};

} // namespace

TEST_F(ArrowContactTest, ArrowSticksInTheEnemyZoneItMeetsWithBlood) {
    GameObject& enemy = Figure(EnemyType::Green);
    ArrowMovement& arrow = Fire(-0.8f);
    GameObject& body = *Find(enemy, "body");
    ASSERT_TRUE(arrowObject);
    // A stuck arrow becomes a child of the zone, so it moves with the body. It is kinematic and
    // its collider is off, which keeps it from falling or hitting anything else.
    EXPECT_EQ(arrow.transform().parent(), &body.transform());
    EXPECT_TRUE(arrow.rigidBody->isKinematic());
    EXPECT_FALSE(arrow.colli->enabled());
    EXPECT_TRUE(Bleeds(body));
    EXPECT_FLOAT_EQ(HealthOf(enemy), 50.0f);
}

TEST_F(ArrowContactTest, PiercingArrowFliesThroughWithBloodInEveryZone) {
    inventory().currentArrow = ArrowType::Strong;
    GameObject& enemy = Figure(EnemyType::Green);
    ArrowMovement& arrow = Fire(-0.8f, "Single/arrowStrongFrame");
    ASSERT_TRUE(arrowObject);
    EXPECT_EQ(arrow.transform().parent(), nullptr);
    EXPECT_FALSE(arrow.rigidBody->isKinematic());
    // Anything beyond 4 is past the zone, whose right edge is at 3.25.
    EXPECT_GT(arrow.transform().position().x, 4.0f);
    EXPECT_TRUE(Bleeds(*Find(enemy, "body")));
    EXPECT_FLOAT_EQ(HealthOf(enemy), 50.0f);
}

TEST_F(ArrowContactTest, HelmetOfAnArcherIsKnockedOffAndStopsTheArrow) {
    GameObject& enemy = Figure(EnemyType::Green);
    GameObject& helmet = *Find(enemy, "head/helmet");
    // The result of Fire is dropped on purpose: the helmet destroys the arrow, so the reference
    // would be dangling.
    Fire(0.6f);
    EXPECT_FALSE(arrowObject);
    EXPECT_EQ(helmet.transform().parent(), nullptr);
    EXPECT_FALSE(helmet.GetComponent<engine::PolygonCollider2D>()->enabled());
    auto* body = helmet.GetComponent<engine::Rigidbody2D>();
    EXPECT_FALSE(body->isKinematic());
    // The helmet flies off in the direction of the shot, and the wearer keeps full health.
    EXPECT_GT(body->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(HealthOf(enemy), 100.0f);
}

TEST_F(ArrowContactTest, ArrowPassesHelmetsItCannotKnockOff) {
    // Three separate reasons for passing: the arrow pierces, the wearer is a bogatyr, or the
    // wearer isn't an enemy. The piercing case still fires the default arrowNormal template, so it
    // is the inventory's type that decides and not the template.
    const struct {
        const char* what;
        EnemyType wearer;
        const char* tag;
        ArrowType arrow;
    } cases[] = {{"piercing arrow", EnemyType::Green, "Enemy", ArrowType::Strong},
                 {"bogatyr's helmet", EnemyType::Bogatyr, "Enemy", ArrowType::Standard},
                 {"player's own helmet", EnemyType::Green, "Player", ArrowType::Standard}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inventory().currentArrow = c.arrow;
        GameObject& figure = Figure(c.wearer, c.tag);
        GameObject& helmet = *Find(figure, "head/helmet");
        ArrowMovement& arrow = Fire(0.6f);
        ASSERT_TRUE(arrowObject);
        EXPECT_FALSE(arrow.rigidBody->isKinematic());
        EXPECT_GT(arrow.transform().position().x, 4.0f);
        // The helmet must still sit on the head, so passing through leaves it attached.
        EXPECT_EQ(helmet.transform().parent(), &Find(figure, "head")->transform());
        engine::Destroy(figure);
        engine::Destroy(*arrowObject);
        h.Step();
    }
}

TEST_F(ArrowContactTest, LooseHelmetWithoutWearerIsIgnored) {
    GameObject& loose = GameObject::Create("looseHelmet");
    loose.transform().SetPosition({3.0f, 0.6f, 0.0f});
    GameObject& helmet = Helmet(loose);
    helmet.transform().SetParent(nullptr);
    engine::Destroy(loose);
    h.Step();
    ArrowMovement& arrow = Fire(0.6f);
    ASSERT_TRUE(arrowObject);
    EXPECT_GT(arrow.transform().position().x, 4.0f);
    EXPECT_TRUE(helmet.GetComponent<engine::PolygonCollider2D>()->enabled());
}

TEST_F(ArrowContactTest, GiftsBreakAndStopOnlyArrowsThatDoNotPierce) {
    // A potion breaks under either arrow but stops just the standard one. Coin cases stay whole
    // and also stop the standard arrow. HelmetPrefab loses its first child yet lets the arrow
    // through, and Platform is left untouched.
    const struct {
        const char* tag;
        ArrowType arrow;
        bool giftBreaks, arrowSurvives, firstChildGone;
    } cases[] = {{"HealthPotion", ArrowType::Standard, true, false, true},
                 {"HealthPotion", ArrowType::Strong, true, true, true},
                 {"CoinCase", ArrowType::Standard, false, false, false},
                 {"CoinCaseRed", ArrowType::Strong, false, true, false},
                 {"HelmetPrefab", ArrowType::Standard, false, true, true},
                 {"Platform", ArrowType::Standard, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << static_cast<int>(c.arrow));
        inventory().currentArrow = c.arrow;
        GameObject& gift = GameObject::Create(c.tag);
        gift.tag = c.tag;
        gift.transform().SetPosition({3.0f, 2.0f, 0.0f});
        // Becomes the first child, the one that some gifts lose when hit. For a potion it goes
        // together with the gift.
        GameObject::Create("timer", &gift.transform());
        gift.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = gift.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({0.5f, 0.5f});
        h.Step();
        // Both handles are taken before the shot, since the plain references can't be used to ask
        // whether an object is still alive.
        engine::Ref<GameObject> kept(gift);
        engine::Ref<GameObject> timer(gift.transform().GetChild(0).gameObject());
        Fire(2.0f);
        EXPECT_EQ(!kept, c.giftBreaks);
        EXPECT_EQ(!timer, c.firstChildGone);
        EXPECT_EQ(static_cast<bool>(arrowObject), c.arrowSurvives);
        // Only survivors are destroyed here, as the shot may already have removed the gift or the
        // arrow.
        if (kept) engine::Destroy(gift);
        if (arrowObject) engine::Destroy(*arrowObject);
        h.Step();
    }
}

TEST_F(ArrowContactTest, EachZoneOfAnEnemyTakesItsOwnDamage) {
    // Starting from 100, a hit on the head costs 100, on the body 50 and on the legs 34.
    const struct {
        float y;
        float health;
    } cases[] = {{0.0f, 0.0f}, {-0.8f, 50.0f}, {-1.7f, 66.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        GameObject& enemy = Figure(EnemyType::Green);
        Fire(c.y);
        EXPECT_FLOAT_EQ(HealthOf(enemy), c.health);
        engine::Destroy(enemy);
        h.Step();
    }
}

TEST_F(ArrowContactTest, PiercingArrowThroughHeadBodyAndLegsCountsHeadAndFirstOfTheRest) {
    inventory().currentArrow = ArrowType::Strong;
    // A green archer would already be at 0 after the head, so a bogatyr is used, who has 100 left
    // after a head hit.
    GameObject& enemy = Figure(EnemyType::Bogatyr);
    // Fired straight down from 1.4, the arrow travels 4.5 units to about -3.1 and so crosses head,
    // body and legs. The body takes the 100 left by the head hit to 50; counting the legs too
    // would leave 16.
    Fire({3.0f, 1.4f, 0.0f}, {0.0f, -15.0f}, "Single/arrowStrongFrame");
    EXPECT_FLOAT_EQ(HealthOf(enemy), 50.0f);
}

TEST_F(ArrowContactTest, HeadHitPopsTheHeadshotTextForHalfASecond) {
    GameObject& enemy = Figure(EnemyType::Bogatyr);
    GameObject& text = GameObject::Create("headshotText", &enemy.transform());
    text.SetActive(false);
    // Launched by hand because Fire runs 0.3 seconds on, which would use up part of the half
    // second that is measured below.
    GameObject& go = engine::Instantiate(*engine::Resources::Load("Single/arrowNormal"),
                                         Vector3{2.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    h.Step();
    go.GetComponent<ArrowMovement>()->isThrown = true;
    auto& body = *go.GetComponent<engine::Rigidbody2D>();
    body.SetIsKinematic(false);
    body.SetGravityScale(0.0f);
    body.SetVelocity({15.0f, 0.0f});
    // Steps frame by frame and stops as soon as the text shows, so the times below count from the
    // hit. The limit of 30 frames ends the loop if it never shows.
    for (int frame = 0; frame < 30 && !text.activeSelf(); ++frame)
        h.Step();
    ASSERT_TRUE(text.activeSelf());
    EXPECT_FLOAT_EQ(HealthOf(enemy), 100.0f);
    h.RunFor(0.25);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_GT(text.transform().localScale().x, 0.5f);
    // Together with the 0.25 before, this makes 0.55 seconds, just past the half second.
    h.RunFor(0.3);
    EXPECT_FALSE(text.activeSelf());
}

TEST_F(ArrowContactTest, OtherVisitorsOfAnEnemyZoneHarmNobody) {
    // Each visitor flies through the body zone at -0.8, where a player's arrow would cost 50. It
    // must come out on the far side and leave the health at 100.
    for (const char* tag : {"EnemyArrow", "DragonFire", "Bat"}) {
        SCOPED_TRACE(tag);
        GameObject& enemy = Figure(EnemyType::Green);
        GameObject& visitor = GameObject::Create(tag);
        visitor.tag = tag;
        visitor.transform().SetPosition({1.5f, -0.8f, 0.0f});
        auto& body = visitor.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetVelocity({15.0f, 0.0f});
        auto& box = visitor.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize({0.3f, 0.3f});
        h.RunFor(0.3);
        EXPECT_GT(visitor.transform().position().x, 4.0f);
        EXPECT_FLOAT_EQ(HealthOf(enemy), 100.0f);
        engine::Destroy(enemy);
        engine::Destroy(visitor);
        h.Step();
    }
}

TEST_F(ArrowContactTest, FallenHelmetIsRemovedBelowTenUnitsDown) {
    const struct {
        float y;
        bool kept;
    } cases[] = {{-9.99f, true}, {-10.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        GameObject& head = GameObject::Create("head");
        GameObject& helmet = Helmet(head);
        helmet.AddComponent<HelmetScript>();
        // Set in world space after parenting, so the height doesn't depend on the head. The helmet
        // is kinematic and stays there, which lets the cases sit 0.01 either side of -10.
        helmet.transform().SetPosition({0.0f, c.y, 0.0f});
        engine::Ref<GameObject> kept(helmet);
        h.Step(2);
        EXPECT_EQ(static_cast<bool>(kept), c.kept);
        // Removing the helmet must not take the head it hangs on with it.
        EXPECT_TRUE(head.IsAlive());
        engine::Destroy(head);
        h.Step();
    }
}
