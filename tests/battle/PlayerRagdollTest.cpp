/*
 * Kills the player with a last hit to the head, body or legs and checks the copy that falls in its
 * place, the dropped bow and whatever was stuck in the body. Kill goes straight to the hit methods
 * of GameManager, and the parameterised tests run once for each zone. Positions are noted before
 * the kill and compared before the copy's two seconds are over.
 */
#include "BattleFixture.hpp"
#include "battle/GameManager.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

enum class Shot { Head, Body, Leg };

struct FallCase {
    const char* name;
    Shot shot;
};

void Kill(Shot shot) {
    GameManager& gm = BattleFixture::gm();
    // Leaves so little health that the single hit below ends the game, whichever zone it goes to.
    gm.playerHealth = 1;
    switch (shot) {
    case Shot::Head:
        gm.HeadShotPlayer(BattleFixture::PlayerZone("head"));
        break;
    case Shot::Body:
        gm.BodyShotPlayer(BattleFixture::PlayerZone("body1"));
        break;
    case Shot::Leg:
        gm.LegShotPlayer(BattleFixture::PlayerZone("legs"));
        break;
    }
}

class PlayerRagdollTest : public BattleFixture, public ::testing::WithParamInterface<FallCase> {};

} // namespace

TEST_P(PlayerRagdollTest, FallenCopyComesToRestOnTheGroundWherePlayerStood) {
    OpenWithWave();
    // A fixed seed makes random draws during the fall repeat from run to run.
    engine::Random::InitState(7);
    const float stoodX = gm().player->transform().position().x;
    Kill(GetParam().shot);
    ASSERT_TRUE(gm().isGameOver);
    ASSERT_TRUE(gm().playerCopy);
    // The copy stays up for 2 s.
    h.RunFor(1.9);
    ASSERT_TRUE(gm().playerCopy);

    const std::vector<engine::Rigidbody2D*> parts =
        gm().playerCopy->GetComponentsInChildren<engine::Rigidbody2D>();
    // Without a lower bound an empty list would pass the loop below with nothing checked.
    ASSERT_GE(parts.size(), 10u);
    for (const engine::Rigidbody2D* part : parts) {
        const std::string& name = part->gameObject().name;
        EXPECT_FALSE(part->isKinematic()) << name;
        // A part below the ground line would have fallen through it.
        EXPECT_GT(part->position().y, BattleLayout::kGroundY) << name;
        // The helmet comes off and flies free; the jointed figure lies where it stood: the
        // legs at their place, no part further than about one figure's length.
        if (name == "helmet") continue;
        EXPECT_LT(std::abs(part->position().x - stoodX), 2.5f) << name;
        EXPECT_LT(part->position().y, BattleLayout::kGroundY + 0.6f) << name;
    }
    EXPECT_LT(std::abs(Zone(*gm().playerCopy, "legs")->position().x - stoodX), 1.0f);
    // Only the trunk has to be still after 1.9 s; the other parts are not held to this.
    for (const char* trunk : {"body1", "legs", "head"})
        EXPECT_LT(Zone(*gm().playerCopy, trunk)->velocity().magnitude(), 0.05f) << trunk;
}

TEST_P(PlayerRagdollTest, DroppedBowLiesOnTheGroundNextToTheFallenPlayer) {
    OpenWithWave();
    engine::Random::InitState(7);
    const float stoodX = gm().player->transform().position().x;
    Kill(GetParam().shot);
    ASSERT_TRUE(gm().isGameOver);
    h.RunFor(1.9);

    ASSERT_TRUE(gm().playerBow);
    const auto* bow = gm().playerBow->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(bow, nullptr);
    EXPECT_FALSE(bow->isKinematic());
    // Between the ground line and 0.6 above it, the bow has come down without sinking through.
    EXPECT_GT(bow->position().y, BattleLayout::kGroundY);
    EXPECT_LT(bow->position().y, BattleLayout::kGroundY + 0.6f);
    EXPECT_LT(std::abs(bow->position().x - stoodX), 2.5f);
    EXPECT_LT(bow->velocity().magnitude(), 0.05f);
}

// The name function makes each case readable, so the test names end in /Head, /Body or /Leg.
INSTANTIATE_TEST_SUITE_P(LastHit, PlayerRagdollTest,
                         ::testing::Values(FallCase{"Head", Shot::Head},
                                           FallCase{"Body", Shot::Body},
                                           FallCase{"Leg", Shot::Leg}),
                         [](const auto& test) { return std::string(test.param.name); });

using engine::GameObject;

TEST_F(BattleFixture, ArrowsAndBloodStuckInThePlayerFallWithTheCopy) {
    OpenWithWave();
    EnemyBehaviour* archer = LiveEnemies().front();
    GameObject& body = gm().player->transform().Find("body1")->gameObject();
    // An archer's arrow flies level into the player's body.
    const engine::Vector3 target = body.transform().position();
    // Starting 1.2 units away at 15 units a second, the arrow needs about 0.08 s to reach the
    // body's centre, so 0.2 s is enough for it to stick.
    GameObject& arrow = engine::Instantiate(*engine::Resources::Load("Single/enemyArrowRed"),
                                            target + engine::Vector3{1.2f, 0.0f, 0.0f},
                                            engine::Quaternion::identity());
    if (auto* movement = arrow.GetComponent<EnemyArrowMovement>()) {
        movement->isThrown = true;
        movement->enemyGO = archer->gameObject();
    }
    auto& flight = *arrow.GetComponent<engine::Rigidbody2D>();
    flight.SetIsKinematic(false);
    flight.SetGravityScale(0.0f);
    flight.SetVelocity({-15.0f, 0.0f});
    h.RunFor(0.2);
    ASSERT_EQ(arrow.transform().parent(), &body.transform());
    ASSERT_NE(body.transform().Find("bloodParticle"), nullptr);
    const engine::Vector3 stuckAt = arrow.transform().localPosition();

    gm().playerHealth = 1;
    // The last hit goes to the head while the arrow sits in the body, so things stuck in a zone
    // other than the one hit must move over too.
    gm().HeadShotPlayer(PlayerZone("head"));
    ASSERT_TRUE(gm().playerCopy);
    engine::Transform* fallingBody = gm().playerCopy->transform().Find("body1");
    ASSERT_NE(fallingBody, nullptr);
    // The arrow itself changes parent and is not copied, so the reference to it stays valid. The
    // blood moves as well: it is found under the copy and no longer under the original.
    EXPECT_EQ(arrow.transform().parent(), fallingBody);
    EXPECT_NE(fallingBody->Find("bloodParticle"), nullptr);
    EXPECT_EQ(body.transform().Find("bloodParticle"), nullptr);
    EXPECT_LT(engine::Vector3::Distance(arrow.transform().localPosition(), stuckAt), 1e-4f);

    // The body falls to the ground and the arrow goes down with it, in its place.
    const float before = arrow.transform().position().y;
    h.RunFor(1.5);
    ASSERT_TRUE(arrow.IsAlive());
    // A drop of more than 0.3 with an almost unchanged local position shows that the falling body
    // carried the arrow down.
    EXPECT_LT(arrow.transform().position().y, before - 0.3f);
    EXPECT_LT(engine::Vector3::Distance(arrow.transform().localPosition(), stuckAt), 1e-3f);
}
