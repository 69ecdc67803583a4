/*
 * Drives the training range's bow with simulated touches and keys, and checks the pull, the
 * preview, the launch, the hits and the refused input. A typical test opens the range, waits out
 * the lock on the fresh arrow, draws from kStart and releases, then steps frames until the effect
 * can be seen. The drag's length picks the pull, and the pull picks the force of the shot. A shot
 * puts another arrow on the bow, so a test holds a reference to the arrow it draws and asks
 * arrow() again for the next one. TrainingHitTest builds on the same road but moves the shot arrow
 * next to its target, so a hit does not depend on aim.
 */
#include "ArrowTargets.hpp"
#include "TrainingFixture.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/ui/Image.hpp"
#include "practice/ArrowMovementTraining.hpp"

#include <map>

#include <cmath>

using engine::Vector3;

namespace {

// Draws start in the lower left quarter, where the mouse aims.
constexpr Vector3 kStart{-3.0f, -2.0f, 0.0f};

// A point the given length from kStart, to the left and, for positive degrees, downwards; negative
// degrees lead up. Back(1.6f, 30.0f) is about (-4.39, -2.8), and Back(1.2f, -25.0f) about (-4.09,
// -1.49). The distance from kStart stays equal to length at any angle, so the pull tests can vary
// one without the other.
Vector3 Back(float length, float degrees = 10.0f) {
    const float a = degrees * 3.14159265f / 180.0f;
    return kStart - Vector3{length * std::cos(a), length * std::sin(a), 0.0f};
}

// The speed a push of force gives the body in one physics step.
float LaunchSpeed(float force, const engine::Rigidbody2D& body) {
    // A force acts for one fixed step only, hence force times step over mass: with 50 steps a
    // second, a force of 30 on a mass of 1 gives 30 * 0.02 = 0.6.
    return force * engine::Time::fixedDeltaTime() / body.mass();
}

} // namespace

class TrainingArrowTest : public TrainingFixture {
  public:
    // Looks up the arrow now on the bow at each call, so the result changes after a shot or a new
    // arrow power. There must be an active arrow, as nothing here checks for null.
    ArrowMovementTraining& arrow() {
        return *range().activeArrow->GetComponent<ArrowMovementTraining>();
    }
    // Lets the lock on a new arrow run out, with 0.05 s to spare; until then a release does not
    // shoot. It is needed again for each new arrow, not just once per range.
    void Unlock() { h.RunFor(TrainingManager::instance()->arrowStartAnimTime + 0.05); }
    // A draw from kStart to end, held there.
    void Draw(Vector3 end) {
        // The pointer stays down after this, so the caller can look at the pull and must release
        // it itself.
        h.Touch(kStart);
        h.Drag(end);
    }
};

// One range serves the four cases: after its checks, a case drops the pull without a shot so that
// the next one starts from an undrawn bow.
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
        // The speed is compared with a tolerance, the state exactly: a drag of 0.75 must give
        // state 2 and a speed between 14.7 and 15.3.
        EXPECT_NEAR(a.trajectorySpeed, c.speed, 0.3f) << c.length;
        // Back to the start: a short pull, then let go without shooting on the next case's arrow.
        range().activeArrow->GetComponent<ArrowMovementTraining>()->bowState = 0;
        // With the state cleared, a drag of 0.1, far below the shortest case of 0.4, leaves
        // nothing to shoot at the release.
        h.Drag(kStart + Vector3{-0.1f, 0.0f, 0.0f});
        h.Release(kStart + Vector3{-0.1f, 0.0f, 0.0f});
        h.Step();
        Unlock();
    }
}

TEST_F(TrainingArrowTest, AReleaseWithinTheLockEmptiesTheBowAndLaterOneShoots) {
    Open();
    ArrowMovementTraining& first = arrow();
    // No Unlock() before this draw, so the release falls within the lock. The same drag on the
    // same arrow shoots further down, which leaves the lock as the only difference.
    Draw(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_FALSE(first.isThrown);
    Unlock();
    Draw(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_TRUE(first.isThrown);
    // The next arrow is looked for only after a frame has run. The address of first still serves
    // for the comparison, as the shot arrow is in flight.
    h.Step();
    EXPECT_NE(&arrow(), &first) << "the next arrow is on the bow";
}

TEST_F(TrainingArrowTest, TheMouseDrawsLowOnTheLeftAndTwoTouchesAnywhereOnTheLeft) {
    // The second finger raises the shield; a permeable one lets the arrow go.
    Open([](InventoryController& inv) { inv.tryShield = ShieldType::Permeable; });
    Unlock();
    ArrowMovementTraining& a = arrow();
    // This drag is 1.5 long and would be a strong pull lower down; only its height keeps the state
    // at 0.
    h.Touch({-1.0f, 0.5f, 0.0f});
    h.Drag({-2.5f, 0.3f, 0.0f});
    EXPECT_EQ(a.bowState, 0) << "the mouse does not draw above y = 0";
    h.Release({-2.5f, 0.3f, 0.0f});

    // Space stands for the second finger here. The drag that follows is about 1.22 long, (1.2,
    // 0.2) in parts, which is why state 3 is expected, as for 1.25 in the table of pulls.
    h.PressKey(engine::KeyCode::Space);
    h.Touch({-1.0f, 2.0f, 0.0f});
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
    // A drag of 0.3 is shorter than the one that gives state 1 with the standard bow, yet by mouse
    // this bow goes straight to state 4.
    Draw(Back(0.3f));
    EXPECT_EQ(a.bowState, 4);
    h.Release(Back(0.3f));
    EXPECT_TRUE(a.isThrown);
    // Counts the thrown arrows alone, since the search also finds the one waiting on the bow.
    auto thrown = [] {
        int n = 0;
        for (auto* arrow : engine::FindObjectsOfType<ArrowMovementTraining>())
            if (arrow->isThrown) ++n;
        return n;
    };
    EXPECT_EQ(thrown(), 1);
    // The companions follow one after the other: the first is out by 0.22 s after the release, the
    // second by 0.42 s.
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
        // The range is opened anew for each case, because the try items are read as it opens.
        Open([&](InventoryController& inv) {
            inv.tryBow = c.bow;
            inv.tryItem = c.item;
        });
        Unlock();
        ArrowMovementTraining& a = arrow();
        // A level pull to the left at full strength, so the cases differ only in bow and item.
        Draw(Back(1.6f, 0.0f));
        const auto& lines = a.preview().lines();
        if (c.length == 0.0f) {
            EXPECT_TRUE(lines.empty());
        } else if (!lines.empty() && lines.back().get()) {
            // Reach is the straight distance from the arrow to the far end of the last line. It
            // may fall short of the limit by less than 0.9: for 2.3 it must lie above 1.4 and at
            // most at 2.3.
            const Vector3 start = a.transform().position();
            const float reach = Vector3::Distance(start, lines.back()->GetPosition(1));
            EXPECT_LE(reach, c.length);
            EXPECT_GT(reach, c.length - 0.9f);
        } else {
            ADD_FAILURE() << "no preview with bow " << static_cast<int>(c.bow);
        }
        h.Release(Back(1.6f, 0.0f));
        ASSERT_TRUE(a.isThrown);
        // The lines are gone only once a frame has run; the list may still hold its entries, but
        // they must read as null.
        h.Step();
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
    // The bow and its turn are taken after the shield is up, so that they describe the shielded
    // look. The turn is kept as a copy, otherwise the later comparison would be of the bow with
    // itself.
    const engine::GameObject* bow = range().playerBow.get();
    const engine::Quaternion bowTurn = bow->transform().rotation();
    h.Touch(kStart);
    // The drag goes up and to the left, off the level, so an arrow that follows it cannot keep the
    // identity rotation.
    h.Drag(Back(1.2f, -25.0f));
    EXPECT_EQ(range().playerBow.get(), bow) << "the bow keeps its shield look";
    EXPECT_EQ(bow->transform().rotation(), bowTurn);
    EXPECT_NE(a.transform().rotation(), engine::Quaternion::identity());
    EXPECT_TRUE(range().shieldWaitWarning->activeSelf());
    h.Release(Back(1.2f, -25.0f));
    EXPECT_FALSE(a.isThrown);
    h.ReleaseKey(engine::KeyCode::Space);
    // Letting go of the key does not lower the shield at once, so the wait is for the shield
    // itself; the warning gets 0.45 s more to disappear.
    ASSERT_TRUE(RunUntil([&] { return !range().shield->activeSelf(); }));
    h.RunFor(0.45);
    EXPECT_FALSE(range().shieldWaitWarning->activeSelf());
}

TEST_F(TrainingArrowTest, ThroughAPermeableShieldTheArrowShoots) {
    Open([](InventoryController& inv) { inv.tryShield = ShieldType::Permeable; });
    Unlock();
    ArrowMovementTraining& a = arrow();
    // The same steps as under the blocking shield, with only the shield's type changed.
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
    // Fires a real shot first, so that the arrow is in its thrown state, and then overrides its
    // place, turn and velocity. From 1.2 to the left of the body at 17 units a second it needs
    // about 0.07 s to the centre, and without gravity it stays level. No frame runs after the
    // move, so a caller can still change the position before anything is hit.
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
    // A kinematic body is the sign that the arrow has stuck; the checks below hold only from then
    // on.
    ASSERT_TRUE(RunUntil([&] { return a.rigidBody->isKinematic(); }, 1.0));
    EXPECT_EQ(range().samanHealth, 50);
    EXPECT_EQ(a.transform().parent()->gameObject().name, "body");
    EXPECT_FALSE(a.colli->enabled());
    EXPECT_EQ(engine::GameObject::Find("bloodParticle(Clone)"), nullptr);
}

TEST_F(TrainingHitTest, AStrongArrowFliesThroughTheDummy) {
    Open([](InventoryController& inv) { inv.tryArrow = ArrowType::Strong; });
    ArrowMovementTraining& a = ShootIntoBody();
    ASSERT_TRUE(RunUntil([&] { return range().samanHealth < 100; }, 1.0));
    // The loss of health marks the hit. The further 0.2 s, up to 3.4 units at the speed given,
    // leave time for a late stop to show itself.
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
    // The flag is set directly, without opening the help screen. The flight has already run for
    // 0.2 s, so the turn compared is one taken in mid-air.
    range().isGamePaused = true;
    const engine::Quaternion turn = a.transform().rotation();
    h.RunFor(0.3);
    EXPECT_EQ(a.transform().rotation(), turn);
    engine::Ref<engine::GameObject> shot(a.gameObject());
    // The removal is watched through the Ref taken just before, which reads null once the object
    // is destroyed; the plain reference a must not be used after that.
    a.transform().SetPosition({0.0f, -6.5f, 0.0f});
    h.Step(2);
    EXPECT_EQ(shot.get(), nullptr);
}

TEST_F(TrainingArrowTest, AShotLeavesAtTheSpeedOfItsPull) {
    // The forces equal the preview speeds of the pull states, and the last case shows the ceiling:
    // 2.4 gives no more than 1.6.
    const struct {
        float length;
        float force;
    } cases[] = {{0.4f, 10.0f}, {0.75f, 15.0f}, {1.25f, 25.0f}, {1.6f, 30.0f}, {2.4f, 30.0f}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        Unlock();
        ArrowMovementTraining& a = arrow();
        Draw(Back(c.length));
        h.Release(Back(c.length));
        ASSERT_TRUE(a.isThrown);
        const engine::Rigidbody2D& body = *a.rigidBody.get();
        // The release marks the arrow as thrown, but its speed appears only with a physics step,
        // and some frames run none. The speed is therefore read at the first frame where it is not
        // zero.
        ASSERT_TRUE(RunUntil([&] { return body.velocity().magnitude() > 0.0f; }, 0.2));
        EXPECT_NEAR(body.velocity().magnitude(), LaunchSpeed(c.force, body), 0.3f);
        // A frame for the next arrow to reach the bow, so that Unlock() and arrow() in the next
        // round concern that one.
        h.Step();
    }
}

// Drawn with two touches the pull follows the drag, yet the Chukonu's three arrows all leave
// at full force.
TEST_F(TrainingArrowTest, TheChukonuSendsItsArrowAndBothCompanionsAtFullForce) {
    Open([](InventoryController& inv) {
        inv.tryBow = BowType::Chukonu;
        inv.tryShield = ShieldType::Permeable;
    });
    Unlock();
    ArrowMovementTraining& a = arrow();
    h.PressKey(engine::KeyCode::Space);
    h.Touch(kStart);
    // With the standard bow this drag would launch at force 10, a third of the full 30, so a
    // companion that followed the pull would show a share near 0.33.
    h.Drag(Back(0.4f));
    EXPECT_EQ(a.bowState, 1) << "two touches pull by the drag's length";
    h.Release(Back(0.4f));
    h.ReleaseKey(engine::KeyCode::Space);
    ASSERT_TRUE(a.isThrown);
    std::map<const ArrowMovementTraining*, float> launched;
    // 40 frames are about 0.67 s, enough for both companions, which are out by 0.42 s. Each arrow
    // is entered once, at its first speed above zero, so that later changes in flight do not
    // count.
    for (int frame = 0; frame < 40; ++frame) {
        for (const ArrowMovementTraining* shot : engine::FindObjectsOfType<ArrowMovementTraining>())
            if (shot->isThrown && !launched.count(shot))
                if (const engine::Rigidbody2D* body = shot->rigidBody.get();
                    body && body->velocity().magnitude() > 0.0f)
                    launched[shot] = body->velocity().magnitude() / LaunchSpeed(30.0f, *body);
        h.Step();
    }
    // Without this count the loop below would pass on an empty map.
    ASSERT_EQ(launched.size(), 3u);
    for (const auto& [shot, share] : launched)
        EXPECT_NEAR(share, 1.0f, 0.02f) << "a share of the full force";
}

TEST_F(TrainingArrowTest, ANewArrowPowerTakesTheWaitingArrowOffTheBow) {
    Open();
    Unlock();
    // A Ref and not a plain reference, because the button destroys this arrow and the test has to
    // see that.
    const engine::Ref<engine::GameObject> waiting(arrow().gameObject());
    h.Press("Canvas/Panel/TabArrowPowers");
    h.Press("Canvas/Panel/RowArrowPowers/Button2");
    EXPECT_EQ(range().currentArrow, ArrowType::Strong);
    EXPECT_EQ(waiting.get(), nullptr);
    ASSERT_NE(range().activeArrow.get(), nullptr);
    EXPECT_EQ(range().arrowPrefab, range().arrowPrefabs[2]);
    // Exactly one unthrown arrow may remain: two would mean that the old one was left beside the
    // new.
    int onTheBow = 0;
    for (const ArrowMovementTraining* each : engine::FindObjectsOfType<ArrowMovementTraining>())
        if (!each->isThrown) ++onTheBow;
    EXPECT_EQ(onTheBow, 1);
    // The new arrow draws and shoots as a strong one.
    Unlock();
    ArrowMovementTraining& strong = arrow();
    Draw(Back(1.2f));
    h.Release(Back(1.2f));
    EXPECT_TRUE(strong.isThrown);
}

// Only the dummy's own parts stop an arrow: not its bow, not a platform, nothing loose or
// under another root.
TEST_F(TrainingHitTest, OnlyTheDummysPartsStopTheArrow) {
    Open();
    for (const ArrowTargetCase& c : kArrowTargetCases) {
        SCOPED_TRACE(c.Name());
        ArrowMovementTraining& a = ShootIntoBody();
        // The shot sent high over the dummy, into a target on its way.
        a.transform().SetPosition({-3.0f, 4.0f, 0.0f});
        // The target stands 0.8 ahead at the same height. At 17 units a second the arrow covers
        // 2.55 in the 0.15 s below, so it has met the target or passed it by the time of the
        // checks.
        const ArrowTarget target = PlaceArrowTarget(c, {-2.2f, 4.0f, 0.0f});
        h.RunFor(0.15);
        EXPECT_EQ(a.rigidBody->isKinematic(), c.sticks);
        // For an arrow that flies on, the parent is not the part, so one comparison serves both
        // outcomes.
        EXPECT_EQ(a.transform().parent() == &target.part->transform(), c.sticks);
        EXPECT_EQ(range().samanHealth, 100) << "the target is not the dummy";
        engine::Destroy(target.whole());
        engine::Destroy(a.gameObject());
        // A frame to clear the target and the arrow away before the next case shoots along the
        // same line.
        h.Step();
    }
}

// The mouse's press and release count only off the interface: a release on it shoots
// nothing, a press on it starts no draw.
TEST_F(TrainingArrowTest, PressesAndReleasesOnThePanelAreRefused) {
    // The item is tried only to have its picture on the screen, as no picture is there without
    // one.
    Open([](InventoryController& inv) { inv.tryItem = ItemType::Glue; });
    Unlock();
    engine::GameObject* picture = h.Find("Canvas/ItemImage");
    ASSERT_NE(picture, nullptr);
    picture->GetComponent<engine::Image>()->raycastTarget = true;
    picture->GetComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, {500.0f, 150.0f},
                                                          {160.0f, 160.0f});
    const Vector3 covered = WorldAt("Canvas/ItemImage");
    // The covered point must lie in the quarter where the mouse may draw; elsewhere a refusal
    // would prove nothing about the picture.
    ASSERT_LT(covered.x, 0.0f);
    ASSERT_LT(covered.y, 0.0f);
    ArrowMovementTraining& a = arrow();
    h.Touch(kStart);
    h.Drag(covered);
    h.Release(covered);
    EXPECT_FALSE(a.isThrown) << "released on the picture";
    // A refused press must leave the stored start as it was, which shows that no draw began, not
    // merely that none was shot.
    const Vector3 before = a.touchStartPos;
    h.Touch(covered);
    EXPECT_EQ(a.touchStartPos, before) << "pressed on the picture";
    h.Release(covered);
    EXPECT_FALSE(a.isThrown);
    // Off the picture the same press and release shoot.
    h.Touch(covered + Vector3{1.5f, 0.0f, 0.0f});
    h.Release(covered + Vector3{1.5f, 0.0f, 0.0f});
    EXPECT_TRUE(a.isThrown);
}
