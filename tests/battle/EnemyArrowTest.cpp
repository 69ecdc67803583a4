/*
 * Puts enemy arrows into a small hand-built scene and checks how hard they are shot, when they
 * leave the bow and what becomes of them on a hit. Archer creates a shooter with its arrow and
 * keeps the shooter in a shared handle, which Flying passes to arrows launched by hand, so a test
 * that needs a living shooter calls Archer first. Player builds the target. Time moves only when
 * the harness steps, and tests of random forces reseed the generator right before the call they
 * measure.
 */
#include "archery/BodyScript.hpp"
#include "archery/FlightTurn.hpp"
#include "archery/HeadScript.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/enemies/EnemyArrowStateMovement.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/player/PlayerHitTarget.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::Harness;

namespace {

// The gap of 6 keeps the fractions in the force ranges whole: a third above the foot speed is 16,
// two thirds is 18.
constexpr float kHead = 20.0f;
constexpr float kFoot = 14.0f;

class EnemyArrowTest : public ::testing::Test {
  protected:
    // Templates must be registered before Archer or Flying loads a prefab by its path.
    EnemyArrowTest() : h(Harness::EngineOnly()) {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>();
        GameObject::Create("inventory").AddComponent<InventoryController>();
        ArrowTemplates::Register();
        h.Step();
    }
    ~EnemyArrowTest() override { EXPECT_EQ(h.errorCount(), 0); }

    static InventoryController& inventory() { return *InventoryController::instance(); }

    // An archer far to the right with an arrow of its kind on the bow.
    EnemyArrowMovement& Archer(EnemyType type) {
        GameObject& root = GameObject::Create("archer");
        root.tag = "Enemy";
        root.transform().SetPosition({6.0f, 0.0f, 0.0f});
        auto& enemy = root.AddComponent<EnemyBehaviour>();
        enemy.type = type;
        enemy.enemyArrowPrefab = engine::Resources::Load(ArrowTemplates::EnemyArrowPath(type));
        // The archer's first frame puts the arrow on the bow; the arrow's own comes next.
        h.Step(2);
        // Overwritten by each call, so a test that loops destroys the old archer before it makes
        // the next one.
        archer = root;
        auto* movement = enemy.activeEnemyArrow->GetComponent<EnemyArrowMovement>();
        movement->headShotSpeed = kHead;
        movement->footShotSpeed = kFoot;
        return *movement;
    }

    // The player's figure: a body zone and a head wearing a helmet, facing an arrow sent from
    // the right at height y.
    GameObject& Player() {
        GameObject& root = GameObject::Create("player");
        root.tag = "Player";
        root.transform().SetPosition({-3.0f, 0.0f, 0.0f});
        root.AddComponent<PlayerHitTarget>();
        // The three targets do not overlap in height: the body spans -1.25 to -0.35, the head
        // -0.25 to 0.25 and the helmet 0.48 to 0.72. An arrow at 0.6 therefore meets the helmet
        // and one at -0.8 the body.
        GameObject& head = Zone(root, "head", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f});
        head.AddComponent<HeadScript>();
        Zone(root, "body", {0.0f, -0.8f, 0.0f}, {0.5f, 0.9f}).AddComponent<BodyScript>();
        GameObject& helmet = GameObject::Create("helmet", &head.transform());
        helmet.tag = "Helmet";
        helmet.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
        helmet.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& shape = helmet.AddComponent<engine::PolygonCollider2D>();
        shape.SetIsTrigger(true);
        shape.SetPoints({{-0.25f, -0.12f}, {0.25f, -0.12f}, {0.2f, 0.12f}, {-0.2f, 0.12f}});
        h.Step();
        return root;
    }

    // Kinematic keeps the zone where its parent puts it instead of falling, and a trigger reports
    // the overlap without pushing the arrow back.
    static GameObject& Zone(GameObject& parent, std::string name, Vector3 local, Vector2 size) {
        GameObject& zone = GameObject::Create(std::move(name), &parent.transform());
        zone.transform().SetLocalPosition(local);
        zone.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = zone.AddComponent<engine::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
        return zone;
    }

    // An enemy arrow already in flight toward the left at height y, shot by the archer.
    GameObject& Flying(float y, const char* path = "Single/enemyArrowRed") {
        // Starts 3 units to the right of the player's centre, so at 15 units a second it arrives
        // in about 0.2 s, inside the 0.3 s that the hit tests run.
        GameObject& go = engine::Instantiate(*engine::Resources::Load(path), Vector3{0.0f, y, 0.0f},
                                             engine::Quaternion::identity());
        if (auto* m = go.GetComponent<EnemyArrowMovement>()) {
            m->isThrown = true;
            m->enemyGO = archer;
        }
        auto& body = *go.GetComponent<engine::Rigidbody2D>();
        body.SetIsKinematic(false);
        body.SetGravityScale(0.0f);
        body.SetVelocity({-15.0f, 0.0f});
        return go;
    }

    // The value the engine's generator gives after n draws from seed.
    static float DrawAfter(std::uint64_t seed, int n) {
        // This leaves the generator n + 1 draws on, so a caller must seed again before it runs the
        // code under test. With n = 0 the result is the first draw.
        engine::Random::InitState(seed);
        for (int i = 0; i < n; ++i)
            engine::Random::value();
        return engine::Random::value();
    }

    Harness h;
    engine::Ref<GameObject> archer;
};

} // namespace

// Each kind's force is its low end plus one draw times the width of its range. Green runs from 12
// to 16, so a draw of 0.5 gives 14; Red runs from 18.5 to 21.5 and gives 20.
TEST_F(EnemyArrowTest, LaunchForceRangeByKind) {
    constexpr float d = kHead - kFoot;
    const struct {
        EnemyType type;
        float low, high;
    } cases[] = {{EnemyType::Green, kFoot - 2.0f, kFoot + d / 3.0f},
                 {EnemyType::Yellow, kFoot - 1.0f, kFoot + 2.0f * d / 3.0f},
                 {EnemyType::Red, kHead - 1.5f, kHead + 1.5f},
                 {EnemyType::Janissary, kHead - 1.5f, kHead + 1.5f},
                 {EnemyType::Bogatyr, kHead - 1.5f, kHead + 1.5f},
                 {EnemyType::Templar, kHead - 1.5f, kHead + 0.5f}};
    EXPECT_FLOAT_EQ(cases[0].high, 16.0f);
    EXPECT_FLOAT_EQ(cases[1].high, 18.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const EnemyArrowMovement& arrow = Archer(c.type);
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            const float v = DrawAfter(seed, 0);
            engine::Random::InitState(seed);
            EXPECT_FLOAT_EQ(arrow.GetSpeedByEnemyType(), c.low + (c.high - c.low) * v);
        }
        engine::Destroy(*archer);
        h.Step();
    }
}

// The table sits on both sides of each island's limit: levels up to 27, 25 and 53 count as early
// on islands 0, 1 and 2, and outside a campaign even level 1 does not. An early level moves Red
// from 18.5 to 21.5 down to 14 to 18, while Green keeps 12 to 16.
TEST_F(EnemyArrowTest, EarlyCampaignLevelsAimTheStrongKindsLowWithASecondDraw) {
    const struct {
        bool campaign;
        int island, level;
        bool early;
    } cases[] = {{true, 0, 27, true},  {true, 0, 28, false}, {true, 1, 25, true},
                 {true, 1, 26, false}, {true, 2, 53, true},  {true, 2, 54, false},
                 {false, 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.island << " / " << c.level);
        inventory().campaignMode = c.campaign;
        inventory().campaignIslandNo = c.island;
        inventory().campaignLevel = c.level;
        for (const EnemyType type : {EnemyType::Red, EnemyType::Green}) {
            const EnemyArrowMovement& arrow = Archer(type);
            const bool strong = type == EnemyType::Red;
            const float low = !strong ? kFoot - 2.0f : c.early ? kFoot : kHead - 1.5f;
            const float high = !strong ? kFoot + 2.0f : c.early ? kFoot + 4.0f : kHead + 1.5f;
            // On an early level the second draw sets the force, not the first. This holds for
            // Green too, although its range stays the same.
            const float v = DrawAfter(11, c.early ? 1 : 0);
            // The draws taken: one, or two on an early level.
            const float next = DrawAfter(11, c.early ? 2 : 1);
            engine::Random::InitState(11);
            EXPECT_FLOAT_EQ(arrow.GetSpeedByEnemyType(), low + (high - low) * v);
            // The next value matches only if the call took the expected number of draws, so an
            // extra or missing draw shows up here.
            EXPECT_EQ(engine::Random::value(), next);
            engine::Destroy(*archer);
            h.Step();
        }
    }
}

// With a wait of 2 s the bow is drawn just after 1.2 s and the arrow leaves just after 2 s. The
// upper bounds allow one and a half frames, 0.025 s, because a change is seen only at the end of a
// frame.
TEST_F(EnemyArrowTest, ArcherDrawsTheBowInTheLastPartOfTheWaitThenShoots) {
    EnemyArrowMovement& arrow = Archer(EnemyType::Red);
    arrow.randomWaitTime = 2.0f;
    const float start = arrow.startTime;
    std::optional<float> drawn;
    std::optional<float> shot;
    for (int frame = 0; frame < 150; ++frame) {
        h.Step();
        const float t = engine::Time::time() - start;
        if (!drawn && (arrow.isBowAnimPlaying || arrow.isThrown)) drawn = t;
        if (!shot && arrow.isThrown) shot = t;
    }
    ASSERT_TRUE(drawn && shot);
    EXPECT_GT(*drawn, 1.2f);
    EXPECT_LT(*drawn, 1.2f + 1.5f / 60.0f);
    EXPECT_GT(*shot, 2.0f);
    EXPECT_LT(*shot, 2.0f + 1.5f / 60.0f);
    EXPECT_FALSE(arrow.isBowAnimPlaying);
}

TEST_F(EnemyArrowTest, ArrowOnTheBowPointsUpAndLeftAndFliesThatWay) {
    EnemyArrowMovement& arrow = Archer(EnemyType::Red);
    h.Step();
    // DeltaAngle compares round the circle, so 315 and -45 degrees count as equal.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(arrow.transform().eulerAngles().z, 315.0f), 0.0f, 1e-2f);
    EXPECT_EQ(arrow.GetComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    arrow.ThrowArrow();
    const auto steps = engine::PhysicsModule::Current()->stepCount();
    // A frame need not contain a physics step, so this waits for the first one, when the throw has
    // turned into velocity and gravity has acted once.
    while (engine::PhysicsModule::Current()->stepCount() == steps)
        h.Step();
    const engine::Vector2 v = arrow.rigidBody->velocity();
    EXPECT_LT(v.x, 0.0f);
    // The launch is at 45 degrees, so both parts are equal once the one step of gravity, 9.81 *
    // 0.02 or about 0.196, is added back to the upward one.
    EXPECT_NEAR(-v.x, v.y + 9.81f * 0.02f, 1e-3f);
    EXPECT_GE(-v.x, (kHead - 1.5f) * 0.5f * 0.02f / 0.0347f - 1e-3f);
    EXPECT_LE(-v.x, (kHead + 1.5f) * 0.5f * 0.02f / 0.0347f + 1e-3f);
    EXPECT_EQ(arrow.GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    h.Step();
    // Mirrored branch: the leftward sprite points along the velocity.
    const float plain = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
    // An arrow flying up and left at about 136 degrees has a sprite angle of about 316. The
    // tolerance of one degree covers the turn during the extra frame.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(arrow.transform().eulerAngles().z, plain + 180.0f), 0.0f,
                1.0f);
}

TEST_F(EnemyArrowTest, ArrowsOfAnArcherThatStartsDyingVanish) {
    EnemyArrowMovement& onBow = Archer(EnemyType::Green);
    engine::Ref<GameObject> bowArrow(onBow.gameObject());
    engine::Ref<GameObject> flying(Flying(3.0f));
    archer->GetComponent<EnemyBehaviour>()->dying = true;
    h.Step(2);
    EXPECT_FALSE(bowArrow);
    EXPECT_FALSE(flying);
}

// A plain helmet falls and the arrow is used up; glue keeps the helmet on but the arrow is still
// used up; with a Bogatyr both helmet and arrow remain.
TEST_F(EnemyArrowTest, PlayerHelmetStopsTheArrowUnlessTheCharacterIsBogatyr) {
    const struct {
        const char* what;
        CharacterType character;
        std::vector<ItemType> items;
        bool helmetFalls, arrowSurvives;
    } cases[] = {{"standard", CharacterType::Standard, {}, true, false},
                 {"glue", CharacterType::Standard, {ItemType::Glue}, false, false},
                 {"bogatyr", CharacterType::Bogatyr, {}, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inventory().currentCharacter = c.character;
        inventory().currentItems = c.items;
        Archer(EnemyType::Red);
        GameObject& player = Player();
        // Looked up before the shot, since the path through head stops working once the helmet has
        // lost its parent.
        GameObject& helmet = player.transform().Find("head/helmet")->gameObject();
        engine::Ref<GameObject> arrow(Flying(0.6f));
        h.RunFor(0.3);
        EXPECT_EQ(helmet.transform().parent() == nullptr, c.helmetFalls);
        EXPECT_EQ(static_cast<bool>(arrow), c.arrowSurvives);
        if (c.helmetFalls) {
            h.Step(2);
            EXPECT_LT(helmet.GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
            EXPECT_FALSE(helmet.GetComponent<engine::PolygonCollider2D>()->enabled());
        }
        engine::Destroy(player);
        // A fallen helmet is no longer a child of the player and would stay for the next round if
        // it were not destroyed by itself.
        engine::Destroy(helmet);
        engine::Destroy(*archer);
        if (arrow) engine::Destroy(*arrow);
        h.Step();
    }
}

TEST_F(EnemyArrowTest, ArrowSticksInThePlayersZoneWithBlood) {
    Archer(EnemyType::Red);
    GameObject& player = Player();
    GameObject& body = player.transform().Find("body")->gameObject();
    GameObject& arrow = Flying(-0.8f);
    h.RunFor(0.3);
    ASSERT_TRUE(arrow.IsAlive());
    EXPECT_EQ(arrow.transform().parent(), &body.transform());
    auto* rb = arrow.GetComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), Vector2{});
    EXPECT_FALSE(arrow.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_NE(body.transform().Find("bloodParticle"), nullptr);
}

// The shield's edge is at x = -1, one unit from the arrow's start, and no player is built, so
// nothing else stands in the arrow's way.
TEST_F(EnemyArrowTest, RaisedShieldKeepsTheArrowWithItsColliderOn) {
    Archer(EnemyType::Red);
    GameObject& shield = GameObject::Create("shield");
    shield.tag = "Shield";
    shield.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    shield.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& circle = shield.AddComponent<engine::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(1.0f);
    GameObject& arrow = Flying(0.0f);
    h.RunFor(0.3);
    ASSERT_TRUE(arrow.IsAlive());
    EXPECT_EQ(arrow.transform().parent(), &shield.transform());
    EXPECT_TRUE(arrow.GetComponent<engine::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(arrow.GetComponent<engine::Collider2D>()->enabled());
}

// Glue or a Bogatyr wearer keeps the helmet on against an ordinary enemy arrow. Against this arrow
// neither helps, and the wearer's tag makes no difference.
TEST_F(EnemyArrowTest, RestoredArrowKnocksOffAnyHelmet) {
    const struct {
        const char* what;
        const char* wearer;
        CharacterType character;
    } cases[] = {{"enemy archer's", "Enemy", CharacterType::Standard},
                 {"bogatyr player's", "Player", CharacterType::Bogatyr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inventory().currentCharacter = c.character;
        inventory().currentItems = {ItemType::Glue};
        GameObject& figure = Player();
        figure.tag = c.wearer;
        GameObject& helmet = figure.transform().Find("head/helmet")->gameObject();
        engine::Ref<GameObject> arrow(Flying(0.6f, "Single/enemyArrowStatePrefab"));
        h.RunFor(0.3);
        EXPECT_FALSE(arrow);
        EXPECT_EQ(helmet.transform().parent(), nullptr);
        engine::Destroy(figure);
        engine::Destroy(helmet);
        h.Step();
    }
}
