#include "archery/BodyScript.hpp"
#include "archery/HeadScript.hpp"
#include "archery/ShotForceSolver.hpp"
#include "archery/Trajectory.hpp"
#include "battle/GameManager.hpp"
#include "battle/enemies/EnemyArrowMovement.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using engine::GameObject;
using engine::Mathf;
using engine::Vector3;
using testing_support::Harness;

namespace {

Vector3 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad), 0.0f};
}

Vector3 Gravity() {
    return Vector3(engine::PhysicsModule::Current()->gravity());
}

// The middle of a zone's trigger in the world.
Vector3 Centre(const GameObject& zone) {
    const auto* collider = zone.GetComponent<engine::Collider2D>();
    return zone.transform().TransformPoint(Vector3(collider->offset()));
}

// The endless battle from its first wave on, with the archers holding their arrows until a
// test lets one go.
class ShootingScenarioTest : public ::testing::Test {
  protected:
    ShootingScenarioTest() {
        h.Start("SingleMain");
        for (int frame = 0; frame < 30 && !FirstEnemy(); ++frame)
            h.Step();
        gm = GameManager::instance();
        // The arrows on the bows take their wait on their own first frame.
        h.Step(2);
        HoldEnemyArrows();
    }
    ~ShootingScenarioTest() override { EXPECT_EQ(h.errorCount(), 0); }

    EnemyBehaviour* FirstEnemy() const {
        const GameManager* m = GameManager::instance();
        if (!m) return nullptr;
        for (const auto& enemy : m->activeEnemies)
            if (GameObject* go = enemy.get())
                if (auto* archer = go->GetComponent<EnemyBehaviour>(); archer->activeEnemyArrow)
                    return archer;
        return nullptr;
    }

    void HoldEnemyArrows() {
        for (EnemyArrowMovement* arrow : engine::FindObjectsOfType<EnemyArrowMovement>())
            if (!arrow->isThrown) arrow->randomWaitTime = 1000.0f;
    }

    // The aim that takes an arrow launched from start with force through target, on the low
    // branch: bisection over the stepped flight.
    static float AimThrough(Vector3 start, Vector3 target, float force) {
        auto heightAt = [&](float degrees) {
            const Vector3 v = Trajectory::LaunchVelocity(Direction(degrees), force);
            const float t = (target.x - start.x) / v.x;
            return Trajectory::PointAt(start, v, Gravity(), t).y;
        };
        float low = -30.0f;
        float high = 44.0f;
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (low + high);
            (heightAt(mid) < target.y ? low : high) = mid;
        }
        return 0.5f * (low + high);
    }

    // Lets the arrow on the archer's bow go now, with the force that carries it through
    // target: a strong kind draws its force around headShotSpeed, so both speeds are set for
    // the draw the launch takes next.
    EnemyArrowMovement& LooseAt(EnemyBehaviour& archer, Vector3 target) {
        auto& arrow = *archer.activeEnemyArrow->GetComponent<EnemyArrowMovement>();
        const Vector3 start = arrow.transform().position();
        const float force =
            ShotForceSolver::ForceThrough(start, EnemyArrowMovement::kAim, target, Gravity());
        engine::Random::InitState(99);
        const float draw = engine::Random::value();
        engine::Random::InitState(99);
        arrow.eType = EnemyType::Red;
        arrow.headShotSpeed = force + 1.5f - 3.0f * draw;
        arrow.footShotSpeed = arrow.headShotSpeed;
        arrow.ThrowArrow();
        h.Step();
        HoldEnemyArrows();
        return arrow;
    }

    // Looses an arrow at the player and raises the shield with raise just before the arrow
    // arrives: the shield catches the arrow, the player keeps full health, and the shield and
    // the arrow are gone once the shield's time is over.
    void ExpectShieldStopsTheArrow(const std::function<void()>& raise) {
        EnemyBehaviour* enemy = FirstEnemy();
        ASSERT_NE(enemy, nullptr);
        h.RunFor(1.1);
        const GameObject& shield = *gm->shield;
        const Vector3 shieldAt = shield.transform().position();
        EnemyArrowMovement& arrow = LooseAt(*enemy, Centre(PlayerZone()));
        const engine::Ref<GameObject> arrowObject(arrow.gameObject());
        for (int frame = 0;
             frame < 240 && arrowObject->transform().position().x > shieldAt.x + 3.0f; ++frame)
            h.Step();
        raise();
        ASSERT_TRUE(shield.activeSelf());
        for (int frame = 0; frame < 60 && !arrow.rigidBody->isKinematic(); ++frame)
            h.Step();
        ASSERT_TRUE(arrowObject);
        EXPECT_EQ(arrowObject->transform().parent(), &shield.transform());
        EXPECT_EQ(gm->playerHealth, 100);
        h.RunFor(1.5);
        EXPECT_EQ(gm->playerHealth, 100);
        EXPECT_FALSE(shield.activeSelf());
        EXPECT_FALSE(arrowObject);
    }

    GameObject& PlayerZone() const {
        return gm->player->GetComponentInChildren<BodyScript>()->gameObject();
    }

    Harness h;
    GameManager* gm = nullptr;
};

} // namespace

TEST_F(ShootingScenarioTest, FullPullDragTowardLowerLeftKillsAStandingEnemyWithAHeadHit) {
    EnemyBehaviour* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    GameObject& head = enemy->GetComponentInChildren<HeadScript>()->gameObject();
    // A little below the middle of the head, clear of the helmet above it.
    const Vector3 target = Centre(head) - Vector3{0.0f, 0.1f, 0.0f};
    ASSERT_TRUE(head.GetComponent<engine::Collider2D>()->OverlapPoint(target));
    h.RunFor(1.1);

    const Vector3 press{-3.0f, -2.0f, 0.0f};
    h.Touch(press);
    float aim = 20.0f;
    for (int round = 0; round < 4; ++round) {
        h.Drag(press - Direction(aim) * 1.5f);
        aim = AimThrough(gm->activeArrow->transform().position(), target, 30.0f);
    }
    ASSERT_GT(aim, 0.0f);
    const Vector3 end = press - Direction(aim) * 1.5f;
    h.Drag(end);
    EXPECT_LT(end.x, press.x);
    EXPECT_LT(end.y, press.y);

    const engine::Ref<GameObject> arrowObject = gm->activeArrow;
    auto& arrow = *arrowObject->GetComponent<ArrowMovement>();
    EXPECT_GE(arrow.bowState, 3);
    EXPECT_NEAR(Mathf::DeltaAngle(arrowObject->transform().eulerAngles().z, aim), 0.0f, 0.01f);
    h.Release(end);
    ASSERT_TRUE(arrow.isThrown);
    const auto steps = engine::PhysicsModule::Current()->stepCount();
    while (engine::PhysicsModule::Current()->stepCount() == steps)
        h.Step();
    const engine::Vector2 launched =
        arrow.rigidBody->velocity() - engine::Vector2(Gravity()) * Trajectory::kStep;
    EXPECT_NEAR(launched.magnitude(), 30.0f * Trajectory::kStep / Trajectory::kArrowMass, 0.01f);

    for (int frame = 0; frame < 120 && !enemy->dying; ++frame)
        h.Step();
    EXPECT_TRUE(enemy->dying);
    EXPECT_EQ(enemy->lastShot, 1);
    EXPECT_LE(enemy->health, 0.0f);
    ASSERT_TRUE(arrowObject);
    EXPECT_EQ(arrowObject->transform().parent(), &head.transform());
    EXPECT_NE(gm->activeArrow, arrowObject);
}

TEST_F(ShootingScenarioTest, EnemyArrowReachingThePlayersBodyTakesFiftyHealth) {
    EnemyBehaviour* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr);
    h.RunFor(1.1);
    ASSERT_EQ(gm->playerHealth, 100);
    GameObject& body = PlayerZone();
    EnemyArrowMovement& arrow = LooseAt(*enemy, Centre(body));
    const engine::Ref<GameObject> arrowObject(arrow.gameObject());
    for (int frame = 0; frame < 240 && gm->playerHealth == 100; ++frame)
        h.Step();
    EXPECT_EQ(gm->playerHealth, 50);
    ASSERT_TRUE(arrowObject);
    EXPECT_EQ(arrowObject->transform().parent(), &body.transform());
    EXPECT_TRUE(arrow.rigidBody->isKinematic());
    h.RunFor(1.0);
    EXPECT_EQ(gm->playerHealth, 50);
}

TEST_F(ShootingScenarioTest, RaisedShieldStopsTheEnemyArrow) {
    // A tap on the shield side of the screen.
    ExpectShieldStopsTheArrow([this] {
        h.Touch({4.0f, -2.0f, 0.0f});
        h.Release({4.0f, -2.0f, 0.0f});
    });
}

TEST_F(ShootingScenarioTest, SpaceKeyRaisesTheShieldThatStopsTheEnemyArrow) {
    ExpectShieldStopsTheArrow([this] {
        h.PressKey(engine::KeyCode::Space);
        h.ReleaseKey(engine::KeyCode::Space);
    });
}
