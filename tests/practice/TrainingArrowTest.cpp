/*
 * Draws and releases arrows on the training range with simulated touches, and checks the pull, the
 * shot, the preview and what a hit does. A test opens the range, waits out the draw lock with
 * Unlock, then drags from kStart to a point given by Back and releases. The arrow is fetched
 * through the range, which puts a new one on the bow after a shot, so tests keep a reference taken
 * before the release. TrainingHitTest adds a shortcut that sends a properly shot arrow straight
 * into the dummy.
 */
#include "TrainingFixture.hpp"
#include "platform/physics/Collider2D.hpp"
#include "practice/ArrowMovementTraining.hpp"

#include <cmath>

using engine::Vector3;

namespace {

// Draws start in the lower left quarter, where the mouse aims.
constexpr Vector3 kStart{-3.0f, -2.0f, 0.0f};

Vector3 Back(float length, float degrees = 10.0f) {
    const float a = degrees * 3.14159265f / 180.0f;
    return kStart - Vector3{length * std::cos(a), length * std::sin(a), 0.0f};
}

} // namespace

class TrainingArrowTest : public TrainingFixture {
  public:
    // Looks up the current arrow on each call, so after a shot and a frame it returns another one.
    // It needs an arrow on the bow, as nothing here checks for null.
    ArrowMovementTraining& arrow() {
        return *range().activeArrow->GetComponent<ArrowMovementTraining>();
    }
    // Waits slightly longer than the arrow's start animation; a release before that does not
    // shoot.
    void Unlock() { h.RunFor(TrainingManager::instance()->arrowStartAnimTime + 0.05); }
    // A draw from kStart to end, held there.
    void Draw(Vector3 end) {
        h.Touch(kStart);
        h.Drag(end);
    }
};

TEST_F(TrainingArrowTest, TheDragLengthPicksThePullState) {
    const struct {
        float length;
        int state;
        float speed;
    } cases[] = {{0.4f, 1, 10.0f}, {0.75f, 2, 15.0f}, {1.25f, 3, 25.0f}, {1.6f, 4, 30.0f}};
    Open();
    Unlock();
    for (const auto& c : cases) {
        ArrowMovementTraining& a = arrow();
        Draw(Back(c.length));
        EXPECT_EQ(a.bowState, c.state) << c.length;
        EXPECT_NEAR(a.trajectorySpeed, c.speed, 0.3f) << c.length;
        // Back to the start: a short pull, then let go without shooting on the next case's arrow.
        range().activeArrow->GetComponent<ArrowMovementTraining>()->bowState = 0;
        h.Drag(kStart + Vector3{-0.1f, 0.0f, 0.0f});
        h.Release(kStart + Vector3{-0.1f, 0.0f, 0.0f});
        h.Step();
        // Each case has to begin past the lock, so the wait is repeated after every release.
        Unlock();
    }
}

TEST_F(TrainingArrowTest, AReleaseWithinTheLockEmptiesTheBowAndLaterOneShoots) {
    Open();
    // Kept from before the first draw, to show that the failed release leaves this same arrow on
    // the bow and the second one shoots it.
    ArrowMovementTraining& first = arrow();
    Draw(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_FALSE(first.isThrown);
    Unlock();
    Draw(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_TRUE(first.isThrown);
    // The replacement comes in a later frame, not in the release itself.
    h.Step();
    EXPECT_NE(&arrow(), &first) << "the next arrow is on the bow";
}

TEST_F(TrainingArrowTest, TheMouseDrawsLowOnTheLeftAndTwoTouchesAnywhereOnTheLeft) {
    // The second finger raises the shield; a permeable one lets the arrow go.
    Open([](InventoryController& inv) { inv.tryShield = ShieldType::Permeable; });
    Unlock();
    ArrowMovementTraining& a = arrow();
    h.Touch({-1.0f, 0.5f, 0.0f});
    // About 1.51 units long, which would give a pull on a permitted draw, so state 0 comes from
    // the height alone.
    h.Drag({-2.5f, 0.3f, 0.0f});
    EXPECT_EQ(a.bowState, 0) << "the mouse does not draw above y = 0";
    h.Release({-2.5f, 0.3f, 0.0f});

    h.PressKey(engine::KeyCode::Space);
    h.Touch({-1.0f, 2.0f, 0.0f});
    // About 1.22 units long, close to the 1.25 that gives state 3 in the drag length test.
    h.Drag({-2.2f, 1.8f, 0.0f});
    EXPECT_EQ(a.bowState, 3) << "a touch with a second finger down draws at any height";
    h.Release({-2.2f, 1.8f, 0.0f});
    EXPECT_TRUE(a.isThrown);
    h.ReleaseKey(engine::KeyCode::Space);
}

TEST_F(TrainingArrowTest, TheChukonuDrawsFullyAndSendsTwoCompanions) {
    Open([](InventoryController& inv) { inv.tryBow = BowType::Chukonu; });
    Unlock();
    ArrowMovementTraining& a = arrow();
    // Shorter than the 0.4 that gives the standard bow only state 1, yet this bow goes straight to
    // state 4.
    Draw(Back(0.3f));
    EXPECT_EQ(a.bowState, 4);
    h.Release(Back(0.3f));
    EXPECT_TRUE(a.isThrown);
    // Counts the arrows in flight at the moment of the call. The companions follow one by one: the
    // second is out by 0.22 s and the third by 0.42 s, so all three must still exist then.
    auto thrown = [] {
        int n = 0;
        for (auto* arrow : engine::FindObjectsOfType<ArrowMovementTraining>())
            if (arrow->isThrown) ++n;
        return n;
    };
    EXPECT_EQ(thrown(), 1);
    h.RunFor(0.22);
    EXPECT_EQ(thrown(), 2);
    h.RunFor(0.2);
    EXPECT_EQ(thrown(), 3);
}

TEST_F(TrainingArrowTest, ThePreviewReachesAsFarAsTheBowAllows) {
    const struct {
        BowType bow;
        ItemType item;
        float length; // 0: no preview
    } cases[] = {{BowType::Bow2, ItemType::None, 0.0f},
                 {BowType::Bow3, ItemType::HawkEye, 2.3f},
                 {BowType::Bow2, ItemType::HawkEye, 9.2f}};
    for (const auto& c : cases) {
        Open([&](InventoryController& inv) {
            inv.tryBow = c.bow;
            inv.tryItem = c.item;
        });
        Unlock();
        ArrowMovementTraining& a = arrow();
        // A level pull of 1.6 reaches the full state, so the reach depends on the bow and item of
        // the case and not on a weak draw.
        Draw(Back(1.6f, 0.0f));
        const auto& lines = a.preview().lines();
        if (c.length == 0.0f) {
            EXPECT_TRUE(lines.empty());
        } else if (!lines.empty() && lines.back().get()) {
            const Vector3 start = a.transform().position();
            // Measured from the arrow to the far end of the last line.
            const float reach = Vector3::Distance(start, lines.back()->GetPosition(1));
            // The end may fall up to 0.9 short of the limit but not past it: between 1.4 and 2.3
            // for Bow3, and between 8.3 and 9.2 for Bow2.
            EXPECT_LE(reach, c.length);
            EXPECT_GT(reach, c.length - 0.9f);
        } else {
            ADD_FAILURE() << "no preview with bow " << static_cast<int>(c.bow);
        }
        h.Release(Back(1.6f, 0.0f));
        ASSERT_TRUE(a.isThrown);
        h.Step();
        // The list may keep its entries after the shot, but each reference must have become null.
        // In the case without a preview this loop has nothing to check.
        for (const auto& line : a.preview().lines())
            EXPECT_EQ(line.get(), nullptr) << "the shot takes the preview away";
    }
}

TEST_F(TrainingArrowTest, UnderABlockingShieldTheArrowTurnsAloneAndDoesNotShoot) {
    Open();
    Unlock();
    ArrowMovementTraining& a = arrow();
    h.PressKey(engine::KeyCode::Space);
    ASSERT_TRUE(range().isNonPermeableShieldActive);
    // A new pull look replaces the bow object, so an unchanged pointer shows that the draw did not
    // alter the bow.
    const engine::GameObject* bow = range().playerBow.get();
    const engine::Quaternion bowTurn = bow->transform().rotation();
    h.Touch(kStart);
    // The negative angle ends the drag above kStart, so the aim is clearly tilted and the arrow's
    // turn differs from identity.
    h.Drag(Back(1.2f, -25.0f));
    EXPECT_EQ(range().playerBow.get(), bow) << "the bow keeps its shield look";
    EXPECT_EQ(bow->transform().rotation(), bowTurn);
    EXPECT_NE(a.transform().rotation(), engine::Quaternion::identity());
    EXPECT_TRUE(range().shieldWaitWarning->activeSelf());
    h.Release(Back(1.2f, -25.0f));
    EXPECT_FALSE(a.isThrown);
    h.ReleaseKey(engine::KeyCode::Space);
    ASSERT_TRUE(RunUntil([&] { return !range().shield->activeSelf(); }));
    // The warning outlasts the shield a little, so it is checked only some time after the shield
    // is down.
    h.RunFor(0.45);
    EXPECT_FALSE(range().shieldWaitWarning->activeSelf());
}

// Counterpart of the blocking shield test: the same kind of draw, but this shield lets the shot
// out.
TEST_F(TrainingArrowTest, ThroughAPermeableShieldTheArrowShoots) {
    Open([](InventoryController& inv) { inv.tryShield = ShieldType::Permeable; });
    Unlock();
    ArrowMovementTraining& a = arrow();
    h.PressKey(engine::KeyCode::Space);
    h.Touch(kStart);
    h.Drag(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_TRUE(a.isThrown);
    h.ReleaseKey(engine::KeyCode::Space);
}

// A shot arrow put just before the dummy's body, flying into it.
class TrainingHitTest : public TrainingArrowTest {
  public:
    // Shoots by the normal draw first, so the arrow is in its thrown state, and only then
    // overrides place, turn, speed and gravity. Done before the release, these settings could be
    // replaced by the shot's own. From 1.2 units away at 17 units per second the arrow arrives in
    // about 0.07 s. The range must be open.
    ArrowMovementTraining& ShootIntoBody() {
        Unlock();
        ArrowMovementTraining& a = arrow();
        Draw(Back(1.6f, 0.0f));
        h.Release(Back(1.6f, 0.0f));
        const engine::Transform* body = range().samanAdam->transform().Find("body");
        a.transform().SetPosition(body->position() - Vector3{1.2f, 0.0f, 0.0f});
        a.transform().SetRotation(engine::Quaternion::identity());
        a.rigidBody->SetVelocity({17.0f, 0.0f});
        a.rigidBody->SetGravityScale(0.0f);
        return a;
    }
};

TEST_F(TrainingHitTest, AStandardArrowSticksInTheDummyWithoutBlood) {
    Open();
    ArrowMovementTraining& a = ShootIntoBody();
    // Becoming kinematic is the sign that the arrow has stuck.
    ASSERT_TRUE(RunUntil([&] { return a.rigidBody->isKinematic(); }, 1.0));
    EXPECT_EQ(range().samanHealth, 50);
    EXPECT_EQ(a.transform().parent()->gameObject().name, "body");
    EXPECT_FALSE(a.colli->enabled());
    EXPECT_EQ(engine::GameObject::Find("bloodParticle(Clone)"), nullptr);
}

TEST_F(TrainingHitTest, AStrongArrowFliesThroughTheDummy) {
    Open([](InventoryController& inv) { inv.tryArrow = ArrowType::Strong; });
    ArrowMovementTraining& a = ShootIntoBody();
    // This arrow does not stop, so the loss of health marks the hit instead.
    ASSERT_TRUE(RunUntil([&] { return range().samanHealth < 100; }, 1.0));
    // At 17 units per second this is some 3.4 units more, enough to leave the body if nothing
    // holds the arrow.
    h.RunFor(0.2);
    EXPECT_FALSE(a.rigidBody->isKinematic());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TrainingArrowTest, TheHelpScreenStopsTheTurnButNotTheRemovalBelowTheRange) {
    Open();
    Unlock();
    ArrowMovementTraining& a = arrow();
    Draw(Back(1.6f, 30.0f));
    h.Release(Back(1.6f, 30.0f));
    h.RunFor(0.2);
    // Sets only the range's own flag. The time scale is untouched, so the arrow flies on while its
    // turn must stay as it was.
    range().isGamePaused = true;
    const engine::Quaternion turn = a.transform().rotation();
    h.RunFor(0.3);
    EXPECT_EQ(a.transform().rotation(), turn);
    // The arrow is about to be destroyed. The Ref can be asked afterwards whether it still exists,
    // whereas the plain reference a must not be used any more.
    engine::Ref<engine::GameObject> shot(a.gameObject());
    a.transform().SetPosition({0.0f, -6.5f, 0.0f});
    h.Step(2);
    EXPECT_EQ(shot.get(), nullptr);
}
