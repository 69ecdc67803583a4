/*
 * Plays the main menu's archer by touch: a test presses, drags and releases through the harness,
 * then reads the bow state and aim from the ThrowArrow component and the flight from the arrows'
 * rigid bodies. Whether an arrow was shot is told by its body alone, since the resting arrow is
 * kinematic and a shot one is not. Arrows stay in the scene for about five seconds, so a test that
 * shoots more than once lets the earlier ones go before it counts again.
 */
#include "menus/MenuFixture.hpp"

#include "core/InventoryController.hpp"
#include "menus/ArrowRotationMM.hpp"
#include "menus/DailyRewardController.hpp"
#include "menus/ThrowArrow.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"

using engine::Vector3;

namespace {

class MenuArcherTest : public menus_test::MenuFixture {
  protected:
    void TearDown() override { EXPECT_EQ(h.errorCount(), 0); }

    ThrowArrow& archer() { return *h.Find("MenuArcher")->GetComponent<ThrowArrow>(); }
    // Arrows in flight: the shot ones, not the one resting on the bow.
    std::vector<engine::GameObject*> Flying() const {
        // The pointers are good only until their arrows are destroyed, so call this again after
        // time has run instead of keeping the list.
        std::vector<engine::GameObject*> flying;
        for (ArrowRotationMM* arrow : engine::FindObjectsOfType<ArrowRotationMM>()) {
            const auto* body = arrow->GetComponent<engine::Rigidbody2D>();
            if (body && !body->isKinematic()) flying.push_back(&arrow->gameObject());
        }
        return flying;
    }
    void Shoot(Vector3 from, Vector3 to) {
        h.Touch(from);
        h.Drag(to);
        h.Release(to);
    }
};

TEST_F(MenuArcherTest, TheDragLengthPicksThePullStateAsInBattle) {
    const Vector3 start{-5.0f, 0.0f, 0.0f};
    struct Case {
        float drag;
        int state;
    } const cases[] = {{0.3f, 1}, {0.6f, 2}, {1.2f, 3}, {2.6f, 4}, {0.2f, 1}};
    // One touch serves all the cases, and each pull is measured from that first point, not from
    // the previous drag. The last case goes from 2.6 back to 0.2, so the state must fall again as
    // well as rise.
    h.Touch(start);
    for (const Case& c : cases) {
        h.Drag(start - Vector3{c.drag, 0.0f, 0.0f});
        EXPECT_EQ(archer().bowState, c.state) << c.drag;
    }
    // A straight 40 per unit fits 24 at 0.6, but would give 8 at 0.2 and 104 at 2.6. The expected
    // 10 and 50 therefore hold the force at both ends of the range.
    EXPECT_FLOAT_EQ(ThrowArrow::kPull.LaunchForce(start, start - Vector3{0.6f, 0.0f, 0.0f}), 24.0f);
    EXPECT_FLOAT_EQ(ThrowArrow::kPull.LaunchForce(start, start - Vector3{0.2f, 0.0f, 0.0f}), 10.0f);
    EXPECT_FLOAT_EQ(ThrowArrow::kPull.LaunchForce(start, start - Vector3{2.6f, 0.0f, 0.0f}), 50.0f);
}

TEST_F(MenuArcherTest, AReleaseShootsAnArrowThatFliesAcrossAndIsGoneAfterFiveSeconds) {
    // Taken before the shot, to prove that the very arrow on the bow flies off and that a
    // different one replaces it.
    engine::GameObject* resting = archer().activeArrow.get();
    Shoot({-5.0f, 0.0f, 0.0f}, {-6.2f, -0.4f, 0.0f});
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front(), resting);
    EXPECT_NE(archer().activeArrow.get(), resting);
    const float x = flying.front()->transform().position().x;
    h.RunFor(0.5);
    EXPECT_GT(flying.front()->transform().position().x, x + 1.0f);
    // With the 0.5 seconds above this makes 5.1, just past the arrow's life.
    h.RunFor(4.6);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(MenuArcherTest, OnlyADragBegunAndEndedInTheZoneShoots) {
    struct Case {
        Vector3 from, to;
    } const cases[] = {
        {{-5.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}},  // released on the right half
        {{-5.0f, 0.0f, 0.0f}, {-6.0f, 3.5f, 0.0f}}, // released in the top-left corner
        {{0.5f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}},  // pressed on the right half
        {{-6.0f, 3.5f, 0.0f}, {-5.0f, 0.0f, 0.0f}}, // pressed in the corner
    };
    // The cases share one menu, so an arrow shot wrongly by one case would still be flying in the
    // next and fail that too.
    for (const Case& c : cases) {
        Shoot(c.from, c.to);
        EXPECT_TRUE(Flying().empty()) << c.from.x << "," << c.from.y;
    }
}

TEST_F(MenuArcherTest, DraggingForwardDrawsButKeepsTheAimAndTheAimStaysInItsWindow) {
    // The touch starts far to the left so that a drag 3 units forward still ends on the left half,
    // at -3.5. That length gives state 4 although the direction is not taken as an aim.
    h.Touch({-6.5f, 0.0f, 0.0f});
    h.Drag({-7.5f, -0.5f, 0.0f});
    const Vector3 aim = archer().lookDir;
    ASSERT_GT(aim.x, 0.0f);
    h.Drag({-3.5f, 0.0f, 0.0f});
    EXPECT_EQ(archer().lookDir, aim);
    EXPECT_EQ(archer().bowState, 4);

    h.Release({-3.5f, 0.0f, 0.0f});
    h.Touch({-5.0f, 0.0f, 0.0f});
    h.Drag({-5.05f, -2.5f, 0.0f}); // nearly straight up: outside the aim window
    // Start minus end is (0.05, 2.5), about 89 degrees. Angles read from 0 to 360, so the lower
    // side of the window appears as values above 275 and not as negative ones.
    const float angle = archer().playerBow->transform().eulerAngles().z;
    EXPECT_TRUE(angle < 85.0f || angle > 275.0f) << angle;
}

TEST_F(MenuArcherTest, TheChukonuShootsThreeArrowsAFifthOfASecondApart) {
    InventoryController::instance()->currentBow = BowType::Chukonu;
    // The bow is changed first and the menu loaded after, so that the archer under test starts
    // with the Chukonu.
    h.LoadScene("MainMenu");
    h.Step(2);
    Shoot({-5.0f, 0.0f, 0.0f}, {-5.3f, 0.0f, 0.0f});
    EXPECT_EQ(Flying().size(), 1u);
    // The checks come at 0.22 and 0.42 seconds, just after the second and third shots are due.
    // Five more seconds make the third arrow about 5.02 seconds old, so it too is gone.
    h.RunFor(0.22);
    EXPECT_EQ(Flying().size(), 2u);
    h.RunFor(0.2);
    EXPECT_EQ(Flying().size(), 3u);
    h.RunFor(5.0);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(engine::FindObjectsOfType<ArrowRotationMM>().size(), 1u); // the resting one
}

TEST_F(MenuArcherTest, WithTheSettingsOpenDragsDoNothing) {
    UIMainMenu::instance()->ButtonSettings();
    h.Step();
    h.Touch({-5.0f, 0.0f, 0.0f});
    h.Drag({-7.0f, 0.0f, 0.0f});
    h.Release({-7.0f, 0.0f, 0.0f});
    EXPECT_EQ(archer().bowState, 0);
    EXPECT_TRUE(Flying().empty());
}

// The drag that aims at degrees above the horizon (a pull of length back from start).
Vector3 AimedDragEnd(Vector3 start, float degrees, float length) {
    // The pull runs opposite to the aim. For 60 degrees and length 1.2 from (-5, 0) the drag ends
    // near (-5.6, -1.04), down and to the left.
    const float a = degrees * engine::Mathf::Deg2Rad;
    return start - Vector3{engine::Mathf::Cos(a), engine::Mathf::Sin(a), 0.0f} * length;
}

TEST_F(MenuArcherTest, AnAimFarFromTheBowsAngleTurnsTheBowAndTheArrowFliesThatWay) {
    const Vector3 start{-5.0f, 0.0f, 0.0f};
    Shoot(start, AimedDragEnd(start, 60.0f, 1.2f));
    EXPECT_NEAR(archer().playerBow->transform().eulerAngles().z, 60.0f, 0.5f);
    // The first arrow must be gone, or the count of one after the second shot would fail.
    h.RunFor(5.1);
    ASSERT_TRUE(Flying().empty());

    Shoot(start, AimedDragEnd(start, -40.0f, 1.2f));
    EXPECT_NEAR(archer().playerBow->transform().eulerAngles().z, 320.0f, 0.5f);
    // The launch is a force, so the body has no velocity until a physics step has run.
    h.Step(3);
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    const engine::Vector2 v = flying.front()->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_GT(v.x, 0.0f);
    EXPECT_LT(v.y, 0.0f) << "the second arrow flies down and to the right";
}

TEST_F(MenuArcherTest, TheLaunchPushIsThePulledSpeedInForceModeAndTheArrowTurnsAlongItsFlight) {
    const Vector3 start{-5.0f, 0.0f, 0.0f};
    struct Case {
        float drag;
        float speed;
    } const cases[] = {{0.2f, 10.0f}, {0.6f, 24.0f}, {2.6f, 50.0f}};
    for (const Case& c : cases) {
        Shoot(start, start - Vector3{c.drag, 0.0f, 0.0f});
        ASSERT_EQ(Flying().size(), 1u);
        const auto* body = Flying().front()->GetComponent<engine::Rigidbody2D>();
        // A frame need not contain a physics step, so up to three are run, stopping at the first
        // that moves the arrow. The pull is level, so x carries the whole launch speed. With a
        // step of 0.02 seconds and a mass of 1, for instance, a force of 24 gives 0.48.
        for (int frame = 0; frame < 3 && body->velocity().x == 0.0f; ++frame)
            h.Step();
        // One force over one fixed step.
        EXPECT_NEAR(body->velocity().x, c.speed * engine::Time::fixedDeltaTime() / body->mass(),
                    1e-3f)
            << c.drag;
        h.RunFor(0.4);
        const engine::Vector2 v = body->velocity();
        const float along = engine::Mathf::Atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
        // DeltaAngle wraps the difference: a heading of -10 and a rotation of 350 count as equal.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Flying().front()->transform().eulerAngles().z, along),
                    0.0f, 1.0f)
            << c.drag;
        // Clears this arrow before the next case, which expects exactly one in flight.
        h.RunFor(5.0);
    }
}

TEST_F(MenuArcherTest, UnderTheDailyRewardPopupDragsDoNothing) {
    DailyRewardController* reward = DailyRewardController::instance();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->dailyRewardPopup);
    reward->dailyRewardPopup->SetActive(true);
    h.Step();
    // Read before the drag, which aims 30 degrees down and would otherwise turn the bow.
    const float angle = archer().playerBow->transform().eulerAngles().z;
    Shoot({-5.0f, 0.0f, 0.0f}, AimedDragEnd({-5.0f, 0.0f, 0.0f}, -30.0f, 2.6f));
    EXPECT_EQ(archer().bowState, 0);
    EXPECT_TRUE(Flying().empty());
    EXPECT_FLOAT_EQ(archer().playerBow->transform().eulerAngles().z, angle);
}

} // namespace
