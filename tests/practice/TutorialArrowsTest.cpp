/*
 * Checks the arrows of both sides in the tutorial: how they are drawn, fly, stick and are cleaned
 * up, and how the opponent and the shield respond. Most tests place the opponent themselves
 * instead of playing the lesson up to it, and many put an arrow right before its target with a set
 * velocity, so a hit does not hang on aim. An arrow marked isThrown is replaced by a new one
 * within a step or so, so a test must keep hold of the old arrow before it asks for the active one
 * again.
 */
#include "ArrowTargets.hpp"
#include "TutorialFixture.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "practice/TutorialArrow.hpp"
#include "practice/TutorialEnemy.hpp"
#include "practice/TutorialEnemyArrow.hpp"
#include "practice/templates/PracticeLayout.hpp"
#include "practice/templates/PracticeTemplates.hpp"

#include <cmath>
#include <string>

using engine::Vector3;

class TutorialArrowsTest : public TutorialFixture {
  public:
    // The opponent at its place, and its first arrow after the arrow's first frame.
    TutorialEnemy& Opponent() {
        // Bypasses the lesson, which brings its opponent only in step two. The two steps let the
        // opponent set itself up and put an arrow on its bow; before that ArrowOf would have
        // nothing to return.
        const engine::Template* opponent = engine::Resources::Load(PracticeTemplates::kOpponent);
        engine::GameObject& go = engine::Instantiate(*opponent, PracticeLayout::kOpponent,
                                                     engine::Quaternion::identity());
        h.Step(2);
        return *go.GetComponent<TutorialEnemy>();
    }
    // Returns whichever arrow is on the bow now. After a throw the same call gives another arrow,
    // so callers store the reference for the shot they follow.
    static TutorialEnemyArrow& ArrowOf(TutorialEnemy& enemy) {
        return *enemy.activeEnemyArrow->GetComponent<TutorialEnemyArrow>();
    }
    TutorialArrow& PlayerArrow() { return *lesson().activeArrow->GetComponent<TutorialArrow>(); }
    // An arrow put just before a zone of a figure, flying into it.
    void FlyInto(engine::GameObject& arrow, engine::Rigidbody2D& body, engine::Vector3 at,
                 engine::Vector2 velocity) {
        // The body is made dynamic so that it moves by its velocity, and gravity is off so that it
        // flies straight. The start point and the velocity alone then decide what it meets.
        body.SetIsKinematic(false);
        body.SetGravityScale(0.0f);
        arrow.transform().SetPosition(at);
        body.SetVelocity(velocity);
    }
};

TEST_F(TutorialArrowsTest, TheOpponentDrawsFourStepsAndShootsWithOneForce) {
    Open();
    TutorialEnemy& enemy = Opponent();
    TutorialEnemyArrow& arrow = ArrowOf(enemy);
    EXPECT_GE(arrow.randomWaitTime, 1.0f);
    EXPECT_LE(arrow.randomWaitTime, 4.0f);
    // Replaces the random wait, just checked to lie between 1 and 4 s, with a fixed one so that
    // the times below can be known.
    arrow.randomWaitTime = 2.5f;
    const float start = arrow.startTime;
    const engine::GameObject* bow = enemy.enemyBow.get();
    // With a wait of 2.5 s the draw begins at 1.7 s, which is 0.8 s before the shot. The bow
    // object is still the first one then; each new pull look puts up another, so a changed address
    // shows the next stage.
    ASSERT_TRUE(RunUntil([&] { return arrow.isBowAnimPlaying; }));
    EXPECT_GT(engine::Time::time() - start, 1.7f);
    EXPECT_LT(engine::Time::time() - start, 1.7f + 1.5f / 60.0f);
    EXPECT_EQ(enemy.enemyBow.get(), bow);
    h.RunFor(0.21);
    EXPECT_NE(enemy.enemyBow.get(), bow) << "the second pull look at +0.2 s";

    ASSERT_TRUE(RunUntil([&] { return arrow.isThrown; }));
    EXPECT_GT(engine::Time::time() - start, 2.5f);
    h.Step();
    EXPECT_NE(enemy.activeEnemyArrow.get(), &arrow.gameObject()) << "a new arrow is on the bow";
    h.Step(2);
    // One push of (-13.25, 13.25) for one physics step; gravity acts on the rise since.
    const engine::Vector2 v = arrow.rigidBody->velocity();
    // 13.25 * 0.02 / 0.0347 is about 7.64 units per second. The sideways speed keeps this value,
    // while the upward speed may already be up to 0.7 lower.
    const float launch = 13.25f * 0.02f / 0.0347f;
    EXPECT_NEAR(v.x, -launch, 0.05f);
    EXPECT_LT(v.y, launch);
    EXPECT_GT(v.y, launch - 0.7f);
}

TEST_F(TutorialArrowsTest, TheOpponentsWaitStopsUnderThePause) {
    Open();
    TutorialEnemy& enemy = Opponent();
    TutorialEnemyArrow& arrow = ArrowOf(enemy);
    arrow.randomWaitTime = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    // 180 frames are about three seconds, three times the wait set above. If the wait ran on real
    // time, the arrow would be gone by now.
    h.Step(180);
    EXPECT_FALSE(arrow.isThrown);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(RunUntil([&] { return arrow.isThrown; }, 1.5));
}

TEST_F(TutorialArrowsTest, AHeadHitOnlySoundsAndPopsTheText) {
    Open();
    TutorialEnemy& enemy = Opponent();
    // Lets the quiver draw end, so that the player's arrow is on the bow and past its lock before
    // it is moved by hand.
    h.RunFor(1.05);
    TutorialArrow& arrow = PlayerArrow();
    const engine::Transform* head = enemy.transform().Find("head");
    FlyInto(arrow.gameObject(), *arrow.rigidBody.get(),
            head->position() + Vector3{-0.5f, 0.25f, 0.0f}, {12.0f, 0.0f});
    // The arrow has no parent until it strikes; then it becomes a child of the part it hit. The
    // parent thus tells both that it struck and where.
    ASSERT_TRUE(RunUntil([&] { return arrow.transform().parent() != nullptr; }, 1.0));
    const engine::Transform* pop = enemy.transform().Find("headshotText");
    EXPECT_TRUE(pop->gameObject().activeSelf());
    EXPECT_EQ(enemy.health, 100.0f);
    EXPECT_EQ(arrow.transform().parent()->gameObject().name, "head");
    // With its collider off, the stuck arrow can strike nothing more.
    EXPECT_FALSE(arrow.colli->enabled());
    EXPECT_NE(engine::GameObject::Find("bloodParticle"), nullptr);
    h.RunFor(0.6);
    EXPECT_FALSE(pop->gameObject().activeSelf());
}

TEST_F(TutorialArrowsTest, StuckArrowsAndTheirBloodGoAfterSomeSeconds) {
    Open();
    TutorialEnemy& enemy = Opponent();
    h.RunFor(1.05);
    TutorialArrow& arrow = PlayerArrow();
    // The reference turns empty once the arrow is destroyed, which a plain pointer would not show.
    // The blood is held the same way below.
    engine::Ref<engine::GameObject> stuck(arrow.gameObject());
    const engine::Transform* body = enemy.transform().Find("body");
    FlyInto(arrow.gameObject(), *arrow.rigidBody.get(), body->position() + Vector3{-0.6f, 0, 0},
            {12.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return stuck->transform().parent() != nullptr; }, 1.0));
    engine::GameObject* spray = engine::GameObject::Find("bloodParticle");
    ASSERT_NE(spray, nullptr);
    engine::Ref<engine::GameObject> blood(*spray);
    h.RunFor(TutorialManager::kStuckArrowSeconds + 0.1);
    EXPECT_EQ(stuck.get(), nullptr);
    EXPECT_EQ(blood.get(), nullptr);
}

TEST_F(TutorialArrowsTest, AnOpponentArrowSticksInThePlayerWithoutHarmOrInTheShield) {
    Open();
    TutorialEnemy& enemy = Opponent();
    TutorialEnemyArrow& first = ArrowOf(enemy);
    const engine::Transform* body = lesson().player->transform().Find("body1");
    ASSERT_NE(body, nullptr);
    // Marked as thrown by hand, so the opponent does not wait for its own shot and puts up the
    // next arrow, which the second half of this test uses.
    first.isThrown = true;
    FlyInto(first.gameObject(), *first.rigidBody.get(), body->position() + Vector3{0.6f, 0, 0},
            {-12.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return first.rigidBody->isKinematic(); }, 1.0));
    EXPECT_EQ(first.transform().parent(), nullptr) << "it stays where it struck, unparented";
    EXPECT_FALSE(first.colli->enabled());
    const engine::GameObject* blood = engine::GameObject::Find("bloodParticle");
    ASSERT_NE(blood, nullptr);
    EXPECT_NEAR(blood->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_FALSE(lesson().shieldUsed);

    Tap({3.0f, -1.0f, 0.0f});
    ASSERT_TRUE(Shown(lesson().shield));
    h.Step(2);
    TutorialEnemyArrow& second = ArrowOf(enemy);
    engine::Ref<engine::GameObject> caught(second.gameObject());
    second.isThrown = true;
    FlyInto(second.gameObject(), *second.rigidBody.get(),
            lesson().shield->transform().position() + Vector3{0.2f, 0.0f, 0.0f}, {-12.0f, 0.0f});
    // Catching an arrow is what counts as using the shield: it sets shieldUsed and brings the
    // ready popup. The hit on the body before it did neither.
    ASSERT_TRUE(RunUntil([&] { return lesson().shieldUsed; }, 1.0));
    EXPECT_EQ(caught->transform().parent(), &lesson().shield->transform());
    EXPECT_TRUE(Shown(lesson().popupReady));
    ASSERT_TRUE(RunUntil([&] { return !Shown(lesson().shield); }, 1.5));
    h.Step();
    EXPECT_EQ(caught.get(), nullptr) << "the shield takes it down with it";
}

TEST_F(TutorialArrowsTest, ThePlayersArrowDrawsOutsideTheTopLeftCornerAndIgnoresThePanels) {
    Open();
    h.RunFor(1.05);
    TutorialArrow& arrow = PlayerArrow();
    // This drag is about 1.5 long, more than the 1.2 of the one below that draws fully. Only the
    // place where it starts can be the reason that nothing happens.
    h.Touch({-4.0f, 3.5f, 0.0f});
    h.Drag({-5.5f, 3.3f, 0.0f});
    EXPECT_EQ(arrow.bowState, 0) << "the top left corner draws nothing";
    h.Release({-5.5f, 3.3f, 0.0f});

    // The popup over the left half takes no presses from the arrow.
    h.Touch({-3.0f, 2.0f, 0.0f});
    h.Drag({-4.2f, 1.8f, 0.0f});
    EXPECT_EQ(arrow.bowState, 3);
    h.Release({-4.2f, 1.8f, 0.0f});
    EXPECT_TRUE(arrow.isThrown);
    h.Step();
    EXPECT_NE(lesson().activeArrow.get(), &arrow.gameObject());
}

TEST_F(TutorialArrowsTest, UnderThePauseTheFlyingArrowStillTurns) {
    Open();
    h.RunFor(1.05);
    TutorialArrow& arrow = PlayerArrow();
    const engine::Ref<engine::GameObject> flying(arrow.gameObject());
    h.Touch({-3.0f, -2.0f, 0.0f});
    h.Drag({-4.4f, -2.6f, 0.0f});
    h.Release({-4.4f, -2.6f, 0.0f});
    ASSERT_TRUE(arrow.isThrown);
    // Kept in the air while the next arrow passes its lock.
    arrow.rigidBody->SetGravityScale(0.0f);
    // At half a unit per second the arrow drifts only about 0.5 in the wait that follows, so it is
    // still in the field when the pause begins.
    arrow.rigidBody->SetVelocity({0.5f, 0.0f});
    h.RunFor(1.05);
    ASSERT_TRUE(flying);
    TutorialArrow& waiting = PlayerArrow();
    ASSERT_NE(&waiting, &arrow);

    engine::Time::SetTimeScale(0.0f);
    // A direction of (5, -5) points 45 degrees below the horizontal, which reads as 315 degrees.
    // The arrow must take it from its velocity even though no game time passes.
    arrow.rigidBody->SetVelocity({5.0f, -5.0f});
    h.Step(2);
    EXPECT_NEAR(arrow.transform().eulerAngles().z, 315.0f, 1.0f) << "the flying arrow turns";
    arrow.transform().SetPosition({0.0f, -6.5f, 0.0f});
    h.Step(2);
    EXPECT_TRUE(flying) << "the removal below the field waits for the game";
    // The waiting arrow reads no input.
    h.Touch({-3.0f, -2.0f, 0.0f});
    h.Drag({-4.4f, -2.6f, 0.0f});
    // The waiting arrow is past its lock, so the pause alone keeps it from being drawn.
    EXPECT_EQ(waiting.bowState, 0);
    h.Release({-4.4f, -2.6f, 0.0f});
    EXPECT_FALSE(waiting.isThrown);

    engine::Time::SetTimeScale(1.0f);
    h.Step(2);
    EXPECT_FALSE(flying) << "removed once the game goes on";
}

// Only the opponent's own parts stop the player's arrow: not its bow, not a platform,
// nothing loose or under another root.
TEST_F(TutorialArrowsTest, OnlyTheOpponentsPartsStopThePlayersArrow) {
    Open();
    for (const ArrowTargetCase& c : kArrowTargetCases) {
        SCOPED_TRACE(c.Name());
        h.Step();
        TutorialArrow& arrow = PlayerArrow();
        // The target stands 0.8 in front of the arrow. At 12 units per second the arrow covers 2.4
        // in 0.2 s, so it either sticks or has clearly gone on by the check.
        const ArrowTarget target = PlaceArrowTarget(c, {-2.2f, 4.0f, 0.0f});
        FlyInto(arrow.gameObject(), *arrow.rigidBody.get(), {-3.0f, 4.0f, 0.0f}, {12.0f, 0.0f});
        h.RunFor(0.2);
        EXPECT_EQ(arrow.transform().parent() == &target.part->transform(), c.sticks);
        EXPECT_EQ(arrow.rigidBody->isKinematic(), c.sticks);
        const engine::Ref<engine::GameObject> shot(arrow.gameObject());
        arrow.isThrown = true; // the next arrow comes
        engine::Destroy(target.whole());
        h.Step();
        // An arrow that stuck is a child of the target and goes with it, so there may be nothing
        // left to destroy. One that flew on has to be removed here, before the next case.
        if (shot) engine::Destroy(*shot.get());
    }
}

TEST_F(TutorialArrowsTest, TheOpponentsHealthBarStandsOverItsHeadAndStaysFull) {
    Open();
    TutorialEnemy& enemy = Opponent();
    engine::Slider* bar = enemy.enemyHealthSlider.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), &engine::GameObject::FindWithTag("Canvas")->transform());
    // The place among its siblings sets the drawing order on the canvas, so objects added to the
    // canvas before the bar can shift this number.
    EXPECT_EQ(bar->transform().GetSiblingIndex(), 6);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
    const engine::Vector3 over = engine::Camera::main()->WorldToScreenPoint(
        enemy.transform().position() + Vector3{0.1f, 1.7f, 0.0f});
    const auto layout = engine::RectTransform::LayoutOf(bar->transform());
    // The local origin of a rectangle is its pivot. It has to land on the screen point of a spot
    // above the opponent, within two pixels.
    const engine::Vector2 pivot = layout.toScreen.Apply({0.0f, 0.0f});
    EXPECT_NEAR(pivot.x, over.x, 2.0f);
    EXPECT_NEAR(pivot.y, over.y, 2.0f);
    enemy.HeadShotEnemy(enemy.GetComponent<engine::Rigidbody2D>(), ArrowType::Standard);
    h.Step();
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);
    // The bar shows the opponent's health, whatever it is.
    enemy.health = 40.0f;
    h.Step();
    EXPECT_FLOAT_EQ(bar->value(), 40.0f);
}

TEST_F(TutorialArrowsTest, TheArmAndTheArrowComeBackOnTheBowAfterTheQuiverDraw) {
    Open();
    const auto arm = [&] {
        std::string shown;
        const engine::GameObject* bow = lesson().playerBow.get();
        for (const char* part : {"upperArmRight", "lowerArmRight", "handRight", "Arrow"}) {
            const engine::Transform* t = bow ? bow->transform().Find(part) : nullptr;
            shown += t && t->gameObject().activeSelf() ? "1" : "0";
        }
        return shown;
    };
    EXPECT_EQ(arm(), "0000") << "the first arrow comes from the quiver";
    h.RunFor(0.5);
    // The pull puts up a new bow in the middle of the draw. That bow must start without the arm
    // too, or the hand would be seen both at the quiver and on the string.
    lesson().BowPull3(); // a draw begun before the hand is back
    EXPECT_EQ(arm(), "0000");
    h.RunFor(0.55);
    EXPECT_EQ(arm(), "1111");
    EXPECT_EQ(lesson().pstart.get(), nullptr);
}

TEST_F(TutorialArrowsTest, TheOpponentsShotReachesThePlayerAndARaisedShieldCatchesIt) {
    for (const bool shielded : {false, true}) {
        Open();
        TutorialEnemy& enemy = Opponent();
        TutorialEnemyArrow& arrow = ArrowOf(enemy);
        arrow.randomWaitTime = 1.0f;
        engine::Ref<engine::GameObject> shot(arrow.gameObject());
        ASSERT_TRUE(RunUntil([&] { return arrow.isThrown; }, 2.0));
        // Raised as the arrow comes down on the player (the shield holds for 1.2 s).
        ASSERT_TRUE(RunUntil([&] { return arrow.transform().position().x < 0.0f; }, 2.0));
        if (shielded) Tap({3.0f, -1.0f, 0.0f});
        // The reference is asked first: once the arrow has been destroyed, its members must not be
        // read. Either end stops the wait, and the next line accepts only an arrow that stuck.
        ASSERT_TRUE(RunUntil([&] { return !shot.get() || arrow.rigidBody->isKinematic(); }, 3.0));
        ASSERT_NE(shot.get(), nullptr) << "the arrow fell past the player";
        EXPECT_EQ(lesson().shieldUsed, shielded);
        // The first pass leaves an opponent and a stuck arrow behind; the restart clears them
        // before the shielded pass opens the lesson again.
        h.Restart();
    }
}
