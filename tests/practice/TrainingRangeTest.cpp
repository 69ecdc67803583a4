/*
 * Plays the training range frame by frame and checks how its dummy, shield, bow and arrow supply
 * behave over time. The tests open the range, some with tried gear in the inventory, then call its
 * shot methods or send touches through h. They read the outcome from range() and panel(). A kill
 * runs as a chain: health is used up, dying holds while the dummy fades, then a new dummy stands
 * with full health and fresh shield raises. Some results show only a frame later, so steps stand
 * between an act and its check.
 */
#include "TrainingFixture.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "practice/ArrowMovementTraining.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using engine::Vector3;

namespace {

// A touch on the right half, where the shield is raised.
constexpr Vector3 kShieldTouch{4.0f, -2.0f, 0.0f};

// An empty or destroyed reference counts as hidden. Only the object's own flag is read, so a
// hidden parent does not make it false.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go.get() && go->activeSelf();
}

bool Shown(const engine::Ref<engine::Image>& image) {
    return image.get() && image->gameObject().activeSelf();
}

// Counts the starts of a clip recorded so far, not those of the last frame. To prove that
// something made no new sound, take the count before and compare it after.
int Played(std::string_view clip) {
    const auto sounds = engine::Audio::Current()->recorder()->ClipsStartedBy("source");
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
}

// The bow's drawing arm and its arrow, shown or hidden together.
std::string DrawingArm(const engine::GameObject* bow) {
    // One digit per part in the order of the list, so "1111" is a full arm with its arrow. A
    // missing bow or part gives "0" as well, so "0000" alone does not prove that a bow is there.
    std::string shown;
    for (const char* part : {"upperArmRight", "lowerArmRight", "handRight", "Arrow"}) {
        const engine::Transform* t = bow ? bow->transform().Find(part) : nullptr;
        shown += t && t->gameObject().activeSelf() ? "1" : "0";
    }
    return shown;
}

} // namespace

using TrainingRangeTest = TrainingFixture;

// The table fixes the damage at 50 for the body and 34 for the legs: two body hits take 100, three
// leg hits 102, and one of each leaves 100 - 50 - 34 = 16. The field left is read only in the case
// that does not kill.
TEST_F(TrainingRangeTest, ZonesDealTheirDamageAndAKillBringsANewDummy) {
    const struct {
        std::vector<const char*> hits;
        bool killed;
        int left;
    } cases[] = {
        {{"head"}, true, 0},
        {{"body", "body"}, true, 0},
        {{"legs", "legs", "legs"}, true, 0},
        {{"body", "legs"}, false, 16},
    };
    Open();
    for (const auto& c : cases) {
        // Kept only to compare addresses after the swap; the old dummy is gone by then, so this
        // pointer must not be followed.
        const engine::GameObject* before = range().samanAdam.get();
        for (const char* zone : c.hits)
            Hit(zone);
        EXPECT_EQ(range().dying, c.killed) << c.hits.size() << " hits";
        if (!c.killed) {
            EXPECT_EQ(range().samanHealth, c.left);
            // Take the rest off for the next case.
            Hit("head");
        }
        ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
        EXPECT_NE(range().samanAdam.get(), before);
        EXPECT_EQ(range().samanHealth, 100);
        // The new dummy must start opaque, taking over nothing of the fade that removed the one
        // before it.
        const auto* sr = range().samanAdam->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_FLOAT_EQ(sr->color.a, 1.0f);
    }
}

TEST_F(TrainingRangeTest, TheDummyFadesForHalfASecondAndHitsDuringTheFadeDoNothing) {
    Open();
    range().HeadShot();
    const float killedAt = Now();
    const engine::GameObject* dying = range().samanAdam.get();
    h.RunFor(0.25);
    const auto* sr = dying->GetComponentInChildren<engine::SpriteRenderer>();
    // Halfway through the half second the alpha is near 0.55. A straight fade from 1 to 0 would
    // stand at 0.5 here, outside the 0.03 allowed.
    EXPECT_NEAR(sr->color.a, 0.55f, 0.03f);
    const int disappeared = Played("disappearSaman");
    EXPECT_EQ(disappeared, 1) << "the kill's own sound";
    range().BodyShot();
    range().LegShot();
    EXPECT_EQ(range().samanHealth, 0) << "hits during the fade take nothing";
    // Gives a second fade, had the two hits begun one, a frame in which to play its sound before
    // the count is compared.
    h.Step();
    EXPECT_EQ(Played("disappearSaman"), disappeared) << "and start no second fade";
    ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
    EXPECT_NEAR(Now() - killedAt, TrainingManager::kFadeSeconds, 0.02f);
    EXPECT_EQ(range().samanHealth, 100);
    // The new dummy stands: no second kill takes it away.
    const engine::Ref<engine::GameObject> standing(*range().samanAdam.get());
    // 0.6 s is longer than a whole fade, so a second one started by the late hits would have ended
    // by now and replaced the dummy.
    h.RunFor(0.6);
    EXPECT_EQ(range().samanAdam.get(), standing.get());
    EXPECT_FALSE(range().dying);
    EXPECT_EQ(range().samanHealth, 100);
    EXPECT_FLOAT_EQ(standing->GetComponentInChildren<engine::SpriteRenderer>()->color.a, 1.0f);
}

// The times follow from the damage and a first point taken at once. Body: 100 - 50 - 1 leaves 49
// points, and 49 * 0.06 = 2.94 s. Legs: 100 - 34 - 1 leaves 65, and 65 * 0.06 = 3.90 s. A change
// to the zone damage or the burn rate moves both numbers.
TEST_F(TrainingRangeTest, AFlamingHitBurnsTheDummyDownOnePointEverySixHundredthsOfASecond) {
    const struct {
        const char* zone;
        float zeroAfter;
    } cases[] = {{"body", 2.94f}, {"legs", 3.90f}};
    for (const auto& c : cases) {
        Open([](InventoryController& inv) { inv.tryArrow = ArrowType::Flamed; });
        ASSERT_EQ(range().currentArrow, ArrowType::Flamed);
        const float hitAt = Now();
        (std::string(c.zone) == "body" ? range().BodyShot() : range().LegShot());
        ASSERT_TRUE(RunUntil([&] { return range().samanHealth <= 0; }));
        EXPECT_NEAR(Now() - hitAt, c.zeroAfter, 1.5f / 60.0f) << c.zone;
        // Burning to zero does not kill in the same frame; the range takes up the kill in the next
        // step. During that step the burn may still take one point, hence the bound of -1.
        EXPECT_FALSE(range().dying);
        h.Step();
        EXPECT_TRUE(range().dying) << c.zone;
        EXPECT_GE(range().samanHealth, -1) << "the burn stops with the kill";
    }
}

TEST_F(TrainingRangeTest, AFlamingHeadHitKillsAtOnceWithoutABurn) {
    Open([](InventoryController& inv) { inv.tryArrow = ArrowType::Flamed; });
    range().HeadShot();
    EXPECT_TRUE(range().dying);
    ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
    // A burn that outlived the kill would take about eight points from the new dummy in half a
    // second, so full health proves that none is running.
    h.RunFor(0.5);
    EXPECT_EQ(range().samanHealth, 100);
}

TEST_F(TrainingRangeTest, TheShieldRisesOncePerDummyForTouchesLowOnTheRightHalf) {
    Open();
    // Just above the limit on the same right half, so only the height can be what keeps the shield
    // down.
    const Vector3 high{4.0f, TrainingManager::kShieldTouchMaxY + 0.02f, 0.0f};
    h.Touch(high);
    EXPECT_FALSE(Shown(range().shield)) << "from y = 1.7 up the panel has the touches";
    h.Release(high);

    h.Touch(kShieldTouch);
    EXPECT_TRUE(Shown(range().shield));
    EXPECT_TRUE(range().isNonPermeableShieldActive);
    EXPECT_EQ(range().shieldUse, 0);
    h.Release(kShieldTouch);
    EXPECT_FALSE(Shown(panel().shieldImage)) << "no raise left";

    // Outlasts the 1.2 s of the standard shield. The next touch then finds it down, and only the
    // spent raise can stop it from rising again.
    h.RunFor(1.25);
    EXPECT_FALSE(Shown(range().shield));
    EXPECT_FALSE(range().isNonPermeableShieldActive);
    h.Touch(kShieldTouch);
    EXPECT_FALSE(Shown(range().shield));
    h.Release(kShieldTouch);

    range().HeadShot();
    ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
    EXPECT_EQ(range().shieldUse, 1);
    EXPECT_TRUE(Shown(panel().shieldImage));
}

TEST_F(TrainingRangeTest, TheTemplarOrTheExtraShieldGiveEachDummyTwoRaises) {
    // Two separate ways to the same two raises. Each is tried in a range opened anew, so they
    // never add up here.
    const std::function<void(InventoryController&)> tries[] = {
        [](InventoryController& inv) { inv.tryCharacter = CharacterType::Templar; },
        [](InventoryController& inv) { inv.tryItem = ItemType::ExtraShield; },
    };
    for (const auto& tryItem : tries) {
        Open(tryItem);
        EXPECT_EQ(range().shieldUse, 2);
        EXPECT_TRUE(Shown(panel().shieldImage2));

        h.Touch(kShieldTouch);
        EXPECT_EQ(panel().shieldImage2->sprite, panel().shieldImagePressedSprite)
            << "the second icon is spent first";
        EXPECT_EQ(panel().shieldImage->sprite, panel().shieldImageNormalSprite);
        h.Release(kShieldTouch);
        EXPECT_FALSE(Shown(panel().shieldImage2));
        EXPECT_TRUE(Shown(panel().shieldImage));
        // The icon is already hidden, but its sprite must be back to normal so that it does not
        // reappear pressed when a later dummy brings it back.
        EXPECT_EQ(panel().shieldImage2->sprite, panel().shieldImageNormalSprite);

        // The first shield has to be down before the second touch, or the shield would be seen as
        // shown without a second raise.
        h.RunFor(1.3);
        h.Touch(kShieldTouch);
        EXPECT_TRUE(Shown(range().shield));
        h.Release(kShieldTouch);
        EXPECT_FALSE(Shown(panel().shieldImage));
    }
}

TEST_F(TrainingRangeTest, ShieldsLastByKindAndOnlyABlockingOneStopsTheBow) {
    const struct {
        ShieldType kind;
        float seconds;
        bool blocks;
    } cases[] = {{ShieldType::Standard, 1.2f, true},
                 {ShieldType::Long, 2.2f, true},
                 {ShieldType::Permeable, 1.5f, false}};
    for (const auto& c : cases) {
        Open([&](InventoryController& inv) { inv.tryShield = c.kind; });
        // The touch is held until the shield has gone, which shows that the shield ends by its own
        // time and not by the release.
        h.Touch(kShieldTouch);
        const float raisedAt = Now();
        EXPECT_EQ(range().isNonPermeableShieldActive, c.blocks);
        const engine::GameObject* bow = range().playerBow.get();
        range().BowPull3();
        // A pull that is let through replaces the bow object with another. The same address after
        // BowPull3 therefore means that the shield held the bow, and a different one that the
        // permeable shield let it draw.
        EXPECT_EQ(range().playerBow.get() == bow, c.blocks);
        ASSERT_TRUE(RunUntil([&] { return !Shown(range().shield); }));
        EXPECT_NEAR(Now() - raisedAt, c.seconds, 1.0f / 60.0f);
        EXPECT_FALSE(Shown(range().shieldTimer));
        EXPECT_FALSE(range().isNonPermeableShieldActive);
        h.Release(kShieldTouch);
    }
}

TEST_F(TrainingRangeTest, TheNextArrowComesAfterTheShotButNotDuringTheFade) {
    Open();
    auto* arrow = range().activeArrow.get();
    ASSERT_NE(arrow, nullptr);
    // Setting the flag stands in for a real shot: the range looks at isThrown of its active arrow
    // and brings the next one in the following step.
    arrow->GetComponent<ArrowMovementTraining>()->isThrown = true;
    h.Step();
    EXPECT_NE(range().activeArrow.get(), arrow);

    range().HeadShot();
    // Destroying the arrow empties activeArrow. The range would normally fill the gap within a
    // step, so five steps without an arrow show that the fade holds the supply back.
    engine::Destroy(*range().activeArrow.get());
    h.Step(5);
    EXPECT_EQ(range().activeArrow.get(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
    h.Step();
    ASSERT_NE(range().activeArrow.get(), nullptr)
        << "an arrow lost during the fade is replaced once the dummy stands";
}

TEST_F(TrainingRangeTest, TheHealthBarFollowsTheDummy) {
    Open();
    range().BodyShot();
    h.Step();
    EXPECT_FLOAT_EQ(range().samanHealthSlider->value(), 50.0f);
}

TEST_F(TrainingRangeTest, TheDrawFromTheQuiverEndsWithTheArrowOnTheRangesBow) {
    Open();
    range().InstantiatePlayerArrow();
    h.Step();
    engine::GameObject* found = h.Find("playerArrowStart");
    ASSERT_NE(found, nullptr);
    // The draw removes itself when it ends, so it is looked at only while it lasts.
    const engine::Ref<engine::GameObject> draw(*found);
    // Distance from the drawing hand to the arrow's place on the bow. The bow is looked up anew on
    // each call, since a pull may replace it.
    const auto fromBow = [&] {
        const engine::Transform& hand = *draw.get()->transform().Find("hand");
        return (hand.position() - range().playerBow->transform().Find("Arrow")->position())
            .magnitude();
    };
    // The two looks fall at about 40% and 90% of the draw: the hand is first still far from the
    // bow, then close to it. The second must stay short of the end, where the draw object is gone.
    h.RunFor(range().arrowStartAnimTime * 0.4);
    ASSERT_TRUE(draw);
    EXPECT_GT(fromBow(), 0.6f);
    h.RunFor(range().arrowStartAnimTime * 0.5);
    ASSERT_TRUE(draw);
    EXPECT_LT(fromBow(), 0.6f);
}

TEST_F(TrainingRangeTest, TheArmAndTheArrowComeBackOnTheBowAfterTheQuiverDraw) {
    Open();
    // Lets the draw that follows the opening finish, with a small margin, so that the test starts
    // from a complete arm.
    h.RunFor(range().arrowStartAnimTime + 0.05);
    EXPECT_EQ(DrawingArm(range().playerBow.get()), "1111");
    range().activeArrow->GetComponent<ArrowMovementTraining>()->isThrown = true;
    h.Step();
    EXPECT_EQ(DrawingArm(range().playerBow.get()), "0000") << "the hand is at the quiver";
    // A pull during the draw puts up a new bow, which waits for the hand too.
    h.RunFor(0.3);
    range().BowPull2();
    EXPECT_EQ(DrawingArm(range().playerBow.get()), "0000");
    // Together with the 0.3 s above this makes one whole draw time. The arm returns when the draw
    // ends, no matter that the bow was replaced in between.
    h.RunFor(range().arrowStartAnimTime - 0.3);
    EXPECT_EQ(DrawingArm(range().playerBow.get()), "1111");
    EXPECT_FALSE(range().isSadakAnimPlaying);
}

TEST_F(TrainingRangeTest, TheHelpScreenHoldsTheShieldAndTheArrowSupply) {
    Open();
    h.Press("Canvas/ButtonTutorial");
    ASSERT_TRUE(range().isGamePaused);
    h.Touch(kShieldTouch);
    EXPECT_FALSE(Shown(range().shield));
    h.Release(kShieldTouch);
    EXPECT_EQ(range().shieldUse, 1);
    engine::GameObject* shot = range().activeArrow.get();
    shot->GetComponent<ArrowMovementTraining>()->isThrown = true;
    h.RunFor(0.5);
    EXPECT_EQ(range().activeArrow.get(), shot) << "no new arrow while the help is open";

    h.Press("Canvas/TutorialScreen/Board/ButtonTutorialBack");
    ASSERT_FALSE(range().isGamePaused);
    // A throw made while the help was open is not lost: the supply sees the flag once the screen
    // closes and brings the next arrow.
    EXPECT_NE(range().activeArrow.get(), shot);
    h.Touch(kShieldTouch);
    EXPECT_TRUE(Shown(range().shield));
    h.Release(kShieldTouch);
}

// Two burns side by side after the game was paused a while: each takes a point every 0.06 s
// of game time, however long the pause was.
TEST_F(TrainingRangeTest, BurnsStartedAfterAPauseKeepToGameTime) {
    Open([](InventoryController& inv) { inv.tryArrow = ArrowType::Flamed; });
    engine::Time::SetTimeScale(0.0f);
    // Many frames pass while game time stands still. A burn that counted frames or real time would
    // have something to catch up on afterwards.
    h.Step(300);
    engine::Time::SetTimeScale(1.0f);
    h.Step();
    range().LegShot();
    range().LegShot();
    const int afterHits = range().samanHealth;
    EXPECT_EQ(afterHits, 100 - 34 - 1 - 34 - 1) << "each burn takes its first point at once";
    const double start = engine::Time::timeAsDouble();
    // The small allowance absorbs rounding in the summed frame times, which could otherwise add a
    // frame to the 0.6 s. Two burns take 2 * 0.6 / 0.06 = 20 points of the 30 left, so no kill
    // cuts the count short.
    while (engine::Time::timeAsDouble() - start < 0.6 - 1e-6)
        h.Step();
    EXPECT_NEAR(afterHits - range().samanHealth, 20, 2);
    // Six more frames bring the time to 0.7 s, or eleven full intervals for each burn. At a point
    // per frame the two burns would have taken 12 more instead of about 2.
    h.Step(6);
    EXPECT_NEAR(afterHits - range().samanHealth, 22, 2) << "two points per 0.06 s, not a frame";
}

// A touch that lands on the interface raises no shield, but the shield button itself is no
// interface in the way: a tap on it raises the shield.
TEST_F(TrainingRangeTest, TouchesOnThePanelRaiseNoShieldButTheShieldButtonDoes) {
    Open([](InventoryController& inv) { inv.tryItem = ItemType::Glue; });
    // The tried item's picture, made to take touches and moved over the low right half.
    engine::GameObject* picture = h.Find("Canvas/ItemImage");
    ASSERT_NE(picture, nullptr);
    picture->GetComponent<engine::Image>()->raycastTarget = true;
    picture->GetComponent<engine::RectTransform>()->Place({1.0f, 0.0f}, {-600.0f, 120.0f},
                                                          {200.0f, 200.0f});
    const Vector3 covered = WorldAt("Canvas/ItemImage");
    // Both checks make sure that the picture lies where a bare touch would raise the shield.
    // Elsewhere the touch would do nothing anyway and prove nothing about the picture.
    ASSERT_GT(covered.x, 0.0f);
    ASSERT_LT(covered.y, TrainingManager::kShieldTouchMaxY);
    h.Touch(covered);
    EXPECT_FALSE(Shown(range().shield)) << "the picture is in the way";
    h.Release(covered);
    EXPECT_EQ(range().shieldUse, 1);

    const Vector3 button = WorldAt("Canvas/ShieldButton");
    h.Touch(button);
    EXPECT_TRUE(Shown(range().shield));
    EXPECT_EQ(range().shieldUse, 0);
    h.Release(button);
}

// A raise is spent for the dummy standing; its button comes back with the next dummy.
TEST_F(TrainingRangeTest, TheShieldButtonComesBackWithTheNextDummy) {
    Open();
    h.Touch(kShieldTouch);
    h.Release(kShieldTouch);
    EXPECT_FALSE(Shown(panel().shieldImage));
    // A long wait rules out a refill by time: only a new dummy gives the raise back.
    h.RunFor(30.0);
    EXPECT_FALSE(Shown(panel().shieldImage)) << "the dummy still standing has had its raise";
    range().HeadShot();
    ASSERT_TRUE(RunUntil([&] { return !range().dying; }));
    EXPECT_TRUE(Shown(panel().shieldImage));
    EXPECT_EQ(panel().shieldImage->sprite, panel().shieldImageNormalSprite);
    h.Touch(kShieldTouch);
    EXPECT_TRUE(Shown(range().shield));
    h.Release(kShieldTouch);
}
