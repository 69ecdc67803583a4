/*
 * Tests the enemy archers: their loot, the damage they take, burning, healing, death, the bow, and
 * whether their shot forces reach the player. The archer tests open a battle with OpenQuiet, which
 * must come before Spawn, then call the shot methods directly on an archer's zones and step frames
 * to see the result. The loot and solver tests call plain functions without a scene, while the
 * last test flies real arrows in a new harness for each shot.
 */
#include "BattleFixture.hpp"

#include "archery/ShotForceSolver.hpp"
#include "archery/Trajectory.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

TEST(EnemyLoot, OneDrawChoosesDiamondsCoinsOrTheKillsPay) {
    using L = EnemyBehaviour::Loot;
    struct Case {
        float v;
        bool clover;
        int lastShot;
        L loot;
    };
    // Without the clover the edges lie at 0.0075 and 0.0225; with it both double, to 0.015 and
    // 0.045. Below the first edge the loot is 2 diamonds, below the second 1000 coins. From there
    // on the kill pays 30 coins when lastShot is 1 and 15 when it is 2 or 3.
    const Case cases[] = {
        {0.0f, false, 2, {true, 2}},        {0.0074f, false, 2, {true, 2}},
        {0.0075f, false, 2, {false, 1000}}, {0.0224f, false, 1, {false, 1000}},
        {0.0225f, false, 1, {false, 30}},   {0.5f, false, 2, {false, 15}},
        {1.0f, false, 3, {false, 15}},      {0.0149f, true, 2, {true, 2}},
        {0.015f, true, 2, {false, 1000}},   {0.0449f, true, 2, {false, 1000}},
        {0.045f, true, 1, {false, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyBehaviour::LootOf(c.v, c.clover, c.lastShot), c.loot) << "v " << c.v;
}

class ArcherFixture : public BattleFixture {
  protected:
    // Opens the battle, holds the archers' arrows and clears the first wave; then spawns one
    // archer of the template at a free point.
    EnemyBehaviour& Spawn(const engine::Template* kind) {
        // All five points are offered again, whichever ones earlier archers took, so a test can
        // spawn one archer after another in the same battle.
        gm().availableSpawnIndexes = {0, 1, 2, 3, 4};
        gm().InstantiateEnemy(kind);
        h.Step(2);
        // Relies on the new archer being the last entry of activeEnemies.
        return *gm().activeEnemies.back()->GetComponent<EnemyBehaviour>();
    }
    void OpenQuiet(const std::function<void(InventoryController&)>& equip = {}) {
        OpenWithWave(equip);
        // The flag stays set for the whole test. It does not stop the harness clock: the burning
        // and healing tests below run their steps while it is on.
        gm().isGamePaused = true;
        for (EnemyBehaviour* e : LiveEnemies())
            engine::Destroy(e->gameObject());
        // Emptied by hand so that the list holds no entries for the archers destroyed above.
        gm().activeEnemies.clear();
        h.Step();
    }
    static engine::Rigidbody2D* Head(EnemyBehaviour& e) { return Zone(e.gameObject(), "head"); }
    static engine::Rigidbody2D* Body(EnemyBehaviour& e) { return Zone(e.gameObject(), "body"); }
    static engine::Rigidbody2D* Legs(EnemyBehaviour& e) { return Zone(e.gameObject(), "legs"); }
};

TEST_F(ArcherFixture, HeadHitsNeededByKind) {
    OpenQuiet();
    struct Case {
        const engine::Template* kind;
        int hits;
    };
    for (const Case c : {Case{gm().enemyGreen, 1}, Case{gm().enemyRed, 1},
                         Case{gm().enemyBogatyr, 2}, Case{gm().enemyTemplar, 1}}) {
        EnemyBehaviour& e = Spawn(c.kind);
        for (int i = 0; i < c.hits; ++i) {
            // Checked before every hit, so a kind that falls too early fails just as one that
            // needs more hits does.
            EXPECT_FALSE(e.dying) << "hit " << i;
            e.HeadShotEnemy(Head(e), ArrowType::Standard);
            h.Step();
        }
        EXPECT_TRUE(e.dying);
        // A dead archer leaves after two seconds, so it is gone before the next kind is spawned.
        h.RunFor(2.1);
    }
}

TEST_F(ArcherFixture, IslandATemplarOfLevelThirtyTakesThreeHeadHits) {
    OpenQuiet([](InventoryController& inv) {
        inv.campaignMode = true;
        inv.campaignIslandNo = 0;
        inv.campaignLevel = 30;
    });
    EnemyBehaviour& e = Spawn(gm().enemyTemplarBossBig);
    EXPECT_FLOAT_EQ(e.health, 300.0f);
    EXPECT_FLOAT_EQ(e.enemyHealthSliderGO->transform().localScale().x, 2.0f);
    for (int i = 0; i < 2; ++i) {
        // The hits go to this archer's own head zone, one frame apart; the tenth of a second that
        // separates body and leg hits is not needed between head hits.
        e.HeadShotEnemy(Head(e), ArrowType::Standard);
        h.Step();
        EXPECT_FALSE(e.dying);
    }
    e.HeadShotEnemy(Head(e), ArrowType::Standard);
    h.Step();
    EXPECT_TRUE(e.dying);
    inventory().campaignMode = false;
}

TEST_F(ArcherFixture, BodyAndLegHitsCountOncePerArrowAndTenthOfASecond) {
    OpenQuiet();
    struct Hit {
        bool leg;
        const char* arrow;
        double after; // seconds after the previous hit
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        float health;
    };
    // One body hit leaves 50. A leg hit that counts takes another 34, which leaves 16, and that
    // needs both a different arrow name and a gap of more than a tenth of a second. The last case
    // waits long enough but repeats arrow A, so it stays at 50.
    const Case cases[] = {
        {"OneArrowThroughBodyAndLegs", {{false, "A", 0.0}, {true, "A", 0.05}}, 50.0f},
        {"TwoArrowsTooClose", {{false, "A", 0.0}, {false, "B", 0.05}}, 50.0f},
        {"TwoArrowsApart", {{false, "A", 0.0}, {true, "B", 0.15}}, 16.0f},
        {"OneArrowAgainLater", {{false, "A", 0.0}, {true, "A", 0.15}}, 50.0f},
    };
    for (const Case& c : cases) {
        // Each case needs a new archer, since health and the record of earlier hits would
        // otherwise carry over.
        EnemyBehaviour& e = Spawn(gm().enemyGreen);
        for (const Hit& hit : c.hits) {
            h.RunFor(hit.after);
            if (hit.leg)
                e.LegShotEnemy(Legs(e), ArrowType::Standard, hit.arrow);
            else
                e.BodyShotEnemy(Body(e), ArrowType::Standard, hit.arrow);
        }
        EXPECT_FLOAT_EQ(e.health, c.health) << c.name;
        engine::Destroy(e.gameObject());
        h.Step();
    }
}

TEST_F(ArcherFixture, FlamingHitBurnsOnePointAStepUntilPastZero) {
    OpenQuiet();
    EnemyBehaviour& e = Spawn(gm().enemyGreen);
    e.BodyShotEnemy(Body(e), ArrowType::Flamed, "A");
    EXPECT_FLOAT_EQ(e.health, 49.0f); // the first step comes at once
    float last = e.health;
    double diedAt = 0.0;
    // At 60 frames a second a wait of 0.06 s is 3.6 frames and so ends on the fourth. From 49
    // points down to zero takes 49 waits, or 196 frames, about 3.27 s, well inside the loop's
    // limit of 300 frames.
    const double start = engine::Time::timeAsDouble();
    for (int frame = 0; frame < 300 && diedAt == 0.0; ++frame) {
        h.Step();
        EXPECT_LE(e.health, last);
        // Together with the check above, this allows a loss of one point at most in a frame and no
        // gain.
        EXPECT_GE(e.health, last - 1.0f);
        last = e.health;
        if (e.dying) diedAt = engine::Time::timeAsDouble() - start;
    }
    // Fifty steps of 0.06 s waits (four frames each) to reach zero.
    EXPECT_NEAR(diedAt, 49 * 4 / 60.0, 0.05);
    // Long enough for about three more steps, yet health ends at -1: burning goes one point past
    // zero and then stops.
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(e.health, -1.0f);
}

TEST_F(ArcherFixture, JanissaryHealsToHundredAndOneYetFallsToOneHeadHit) {
    OpenQuiet();
    EnemyBehaviour& e = Spawn(gm().enemyJanissary);
    e.BodyShotEnemy(Body(e), ArrowType::Standard, "A");
    EXPECT_FLOAT_EQ(e.health, 51.0f);
    // Six seconds are enough to regain the 50 points from 51 to 101.
    h.RunFor(6.0);
    EXPECT_FLOAT_EQ(e.health, 101.0f);
    // The point above 100 does not buy the janissary a second head hit.
    e.HeadShotEnemy(Head(e), ArrowType::Standard);
    h.Step();
    EXPECT_TRUE(e.dying);
}

TEST_F(ArcherFixture, DeathReportsAtOnceFallsApartAndLeavesAfterTwoSeconds) {
    OpenQuiet();
    EnemyBehaviour& e = Spawn(gm().enemyGreen);
    // These references are held apart from the archer because they turn false once their objects
    // are destroyed. After the two seconds only they may be asked, not e.
    const engine::Ref<GameObject> archer(e.gameObject());
    const engine::Ref<GameObject> bar = e.enemyHealthSliderGO;
    ASSERT_TRUE(bar);
    e.BodyShotEnemy(Body(e), ArrowType::Standard, "A");
    // Longer than the tenth of a second between counted hits, so arrow B takes the second half of
    // the health.
    h.RunFor(0.2);
    e.BodyShotEnemy(Body(e), ArrowType::Standard, "B");
    h.Step();
    ASSERT_TRUE(e.dying);
    EXPECT_EQ(gm().score, 1);
    EXPECT_FALSE(e.activeEnemyArrow);
    // The parts fall; the body that was hit last flies off hardest.
    EXPECT_FALSE(Legs(e)->isKinematic());
    EXPECT_FALSE(Head(e)->isKinematic());
    EXPECT_TRUE(archer->transform().Find("upperArm")->gameObject().activeSelf());
    h.Step(3);
    EXPECT_GT(Body(e)->velocity().x, 3.0f);
    EXPECT_LT(Body(e)->velocity().y, 0.0f);
    // With the frames already stepped this comes to just over one second after death: the health
    // bar and the platform are gone while the archer itself remains. The next wait passes the
    // two-second mark.
    h.RunFor(0.95);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(archer->transform().Find("platform2")->gameObject().activeSelf());
    EXPECT_TRUE(archer);
    h.RunFor(1.0);
    EXPECT_FALSE(archer);
    EXPECT_EQ(gm().coinsEarned, 15);
}

TEST_F(ArcherFixture, BowIsDrawnInFourStepsBeforeTheShot) {
    OpenQuiet();
    EnemyBehaviour& e = Spawn(gm().enemyRed);
    // Reads the sprite's name anew at each call, so it follows the animation.
    auto look = [&] { return e.enemyBow->GetComponent<engine::SpriteRenderer>()->sprite->name(); };
    EXPECT_EQ(look(), "battle/enemybow_red_0");
    e.PlayBowAnim();
    const std::vector<std::string> looks{"battle/enemybow_red_1", "battle/enemybow_red_2",
                                         "battle/enemybow_red_3", "battle/enemybow_red_4"};
    // Each step comes 0.2 s after the last (a wait ends on the frame that reaches it).
    for (const std::string& next : looks) {
        h.RunFor(0.2);
        // The additional frame keeps the check off the very edge of the wait. The few frames
        // gained this way over four steps stay well below the length of one step.
        h.Step();
        EXPECT_EQ(look(), next);
    }
}

TEST_F(ArcherFixture, ArrowOnTheBowCarriesThePointsForces) {
    OpenQuiet();
    EnemyBehaviour& e = Spawn(gm().enemyYellow);
    auto* arrow = e.activeEnemyArrow->GetComponent<EnemyArrowMovement>();
    ASSERT_NE(arrow, nullptr);
    // The point's index also selects its forces, so the speed lists must stay in the same order as
    // the spawn points.
    const auto i = static_cast<size_t>(e.spawnPointIndex);
    EXPECT_FLOAT_EQ(arrow->headShotSpeed, gm().headShotSpeeds[i]);
    EXPECT_FLOAT_EQ(arrow->footShotSpeed, gm().footShotSpeeds[i]);
    EXPECT_EQ(arrow->eType, EnemyType::Yellow);
    EXPECT_EQ(arrow->enemyGO.get(), &e.gameObject());
    const Vector3 p = e.transform().position();
    // The arrow sits 0.3 left of and 0.5 above the archer, with z set to 1. The flight test at the
    // end launches from the same offset.
    EXPECT_LT(Vector3::Distance(e.activeEnemyArrow->transform().position(),
                                {p.x - 0.3f, p.y + 0.5f, 1.0f}),
              1e-4f);
}

TEST(ShotForceSolver, SteppedFlightNeedsALittleMoreThanTheParabola) {
    const Vector3 g{0.0f, -9.81f, 0.0f};
    // Up and to the left at 45 degrees. For the first target, 10 away and 0.8 up, the parabola
    // needs a speed of about 10.3 while the force is 25.34, so a force is not itself a speed.
    const Vector3 aim{-0.5f, 0.5f, 0.0f};
    // The parabola x0 + v t + g t^2 / 2 needs 25.34 and 23.17; the steps add g h t / 2.
    EXPECT_NEAR(ShotForceSolver::ForceThrough({}, aim, {-10.0f, 0.8f, 0.0f}, g), 25.52f, 0.02f);
    EXPECT_NEAR(ShotForceSolver::ForceThrough({}, aim, {-10.0f, -1.0f, 0.0f}, g), 23.33f, 0.02f);
    const float f = ShotForceSolver::ForceThrough({}, aim, {-8.0f, 0.5f, 0.0f}, g);
    // A round trip: the height computed from the solved force must come back to the target's 0.5.
    EXPECT_NEAR(ShotForceSolver::HeightAt({}, aim, f, -8.0f, g), 0.5f, 1e-3f);
}

// An enemy arrow from every spawn point's bow, sent with that point's head or foot force,
// meets the player's head or legs in the real flight.
TEST(ShotForces, CarryArrowsToThePlayersHeadAndFeet) {
    struct Aim {
        const char* zone;
        // A pointer to member, so the same loop can read the head forces or the foot forces of
        // BattleData.
        std::vector<float> BattleData::*forces;
    };
    for (const Aim aim :
         {Aim{"head", &BattleData::headShotSpeeds}, Aim{"legs", &BattleData::footShotSpeeds}}) {
        for (size_t point = 0; point < BattleLayout::kSpawnPoints.size(); ++point) {
            // A new harness for each shot keeps an earlier hit, arrow or lost helmet from deciding
            // the next one.
            testing_support::Harness run;
            run.Start("SingleMain");
            InventoryController::instance()->currentItems = {ItemType::Yorick_Skull};
            run.Step(2);
            GameManager& gm = *GameManager::instance();
            gm.isGamePaused = true;
            // A helmet would stop the arrow before the head; so would the archers' own (a
            // restored arrow knocks off any helmet it meets).
            engine::Destroy(gm.playerHead->transform().Find("helmet")->gameObject());
            // An entry may refer to an archer that no longer exists, hence the test before it is
            // dereferenced.
            for (const auto& archer : gm.activeEnemies)
                if (archer) engine::Destroy(*archer);
            const BattleData& data = gm;
            const float force = (data.*aim.forces)[point];
            const Vector3 bow = BattleLayout::kSpawnPoints[point] + Vector3{-0.3f, 0.5f, 1.0f};
            GameObject& arrow =
                engine::Instantiate(*gm.enemyArrowStatePrefab, bow, engine::Quaternion::identity());
            // The velocity is set directly, with the same aim direction as in the solver test, so
            // the bow and its timing play no part.
            arrow.GetComponent<engine::Rigidbody2D>()->SetVelocity(
                Trajectory::LaunchVelocity({-0.5f, 0.5f, 0.0f}, force));
            // Stops at the first part hit, or after 300 frames for an arrow that misses. An arrow
            // meant for the legs that strikes another part first is therefore caught by the name
            // check.
            for (int frame = 0; frame < 300 && !gm.lastShotPlayerPart; ++frame)
                run.Step();
            // Must be an ASSERT, because the next line dereferences the part.
            ASSERT_TRUE(gm.lastShotPlayerPart) << aim.zone << " from point " << point;
            EXPECT_EQ(gm.lastShotPlayerPart->gameObject().name, aim.zone) << "from point " << point;
            // A shot that lands where it should still fails if the run logged an error on the way.
            EXPECT_EQ(run.errorCount(), 0);
        }
    }
}

} // namespace
