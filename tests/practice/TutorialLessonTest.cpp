/*
 * Walks through the tutorial lesson and checks its timing, popups, shield rules, pause and ways
 * out. Step one waits for a release and ends at the next hint check; step two brings the opponent,
 * asks for the shield and ends with the ready popup, whose button leads into battle. The tests
 * drive this with touches and keys and read the state from lesson(), measuring in game time, which
 * stands still under a pause. Since a release anywhere may end step one, the order of taps
 * matters.
 */
#include "TutorialFixture.hpp"
#include "archery/TutorialProgress.hpp"
#include "core/AdsSwitch.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/Rect.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "practice/TutorialEnemy.hpp"
#include "practice/UITutorial.hpp"
#include "services/AdController.hpp"
#include "services/MaxController.hpp"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vector3;
using TutorialLessonTest = TutorialFixture;

namespace {

// A point on the left half, where the bow is drawn. A press here raises no shield, but it still
// counts as an answer when the lesson asks for one.
constexpr Vector3 kLeft{-4.0f, -2.0f, 0.0f};
// The unit of the time tolerances: states change only on frames, so an event can be seen a frame
// or two after its exact time.
constexpr double kFrame = 1.0 / 60.0;

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

} // namespace

// The hint checks fall at about 3.0, 5.6 and 8.2 s, 2.6 s apart. A release at 3.5 s has missed the
// first and waits for the second; one at 5.7 s has just missed the second and waits until 8.2 s.
TEST_F(TutorialLessonTest, StepOneEndsAtTheFirstHintCheckAfterARelease) {
    const struct {
        double releaseAt;
        double stepTwoAt;
    } cases[] = {{1.0, 3.0}, {3.5, 5.6}, {5.7, 8.2}};
    for (const auto& c : cases) {
        Open();
        EXPECT_TRUE(Shown(lesson().popupLeft));
        EXPECT_TRUE(Shown(lesson().overlayUI));
        // Stops a frame early because the tap itself takes time: the press comes first and the
        // release follows.
        ASSERT_TRUE(RunUntil([&] { return Since() >= c.releaseAt - kFrame; }));
        EXPECT_FALSE(lesson().done);
        Tap(kLeft);
        EXPECT_TRUE(lesson().done);
        ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupRight); }));
        EXPECT_NEAR(Since(), c.stepTwoAt, 2.5 * kFrame) << "release at " << c.releaseAt;
        EXPECT_FALSE(Shown(lesson().popupShooting));
        EXPECT_FALSE(Shown(lesson().popupLeft));
        h.Restart();
    }
}

TEST_F(TutorialLessonTest, TheHandShowsTheDrawWhileStepOneWaits) {
    Open();
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupShooting); }));
    EXPECT_NEAR(Since(), 3.0, 2.0 * kFrame);
    EXPECT_TRUE(Shown(lesson().hand));
    h.RunFor(0.75);
    const auto* hand = lesson().hand->GetComponent<engine::RectTransform>();
    // The two looks, 0.75 s and 1.55 s after the popup, catch the hand at different heights: it
    // has moved from -300 to -200, so it is animated and not merely shown.
    EXPECT_NEAR(hand->anchoredPosition.x, -750.0f, 1.0f);
    EXPECT_NEAR(hand->anchoredPosition.y, -300.0f, 1.0f);
    h.RunFor(0.8);
    EXPECT_NEAR(hand->anchoredPosition.y, -200.0f, 1.0f);
}

TEST_F(TutorialLessonTest, StepTwoBringsTheOpponentThenWaitsForTheShield) {
    Open();
    Tap(kLeft);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupRight); }));
    // The times of step two count from the moment its popup shows: the opponent at 2 s, the
    // request for the shield at 3 s.
    const double start = engine::Time::timeAsDouble();
    auto sinceStart = [&] { return engine::Time::timeAsDouble() - start; };
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<TutorialEnemy>() != nullptr; }));
    EXPECT_NEAR(sinceStart(), 2.0, 2.0 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return lesson().ready2UseShield; }));
    EXPECT_NEAR(sinceStart(), 3.0, 2.0 * kFrame);
    EXPECT_TRUE(Shown(lesson().popupBlocking));
    EXPECT_TRUE(Shown(lesson().hand));
    EXPECT_FALSE(Shown(lesson().overlayUI));

    ASSERT_TRUE(RunUntil([&] { return sinceStart() >= 3.4; }));
    // The press alone answers the request, even on the left half where no shield rises. The hand
    // stays until the check at 4.5 s, although the popups change at once.
    h.Touch(kLeft);
    EXPECT_TRUE(lesson().shieldUsed);
    EXPECT_FALSE(Shown(lesson().popupBlocking));
    EXPECT_TRUE(Shown(lesson().popupReady));
    h.Release(kLeft);
    EXPECT_TRUE(Shown(lesson().hand)) << "the hand goes at the next check";
    ASSERT_TRUE(RunUntil([&] { return !Shown(lesson().hand); }));
    EXPECT_NEAR(sinceStart(), 4.5, 2.0 * kFrame);
}

TEST_F(TutorialLessonTest, AShieldAlreadyUsedKeepsTheBlockingPopupAway) {
    Open();
    Tap(kLeft);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupRight); }));
    lesson().ShieldUsed();
    ASSERT_TRUE(RunUntil([&] { return lesson().ready2UseShield; }));
    EXPECT_FALSE(Shown(lesson().popupBlocking));
    EXPECT_TRUE(Shown(lesson().popupReady));
    // 120 frames are about 2 s, longer than the 1.5 s between the request and the check at which
    // the hand would go. The hand is therefore gone whether or not it was ever shown.
    h.Step(120);
    EXPECT_FALSE(Shown(lesson().hand));
}

TEST_F(TutorialLessonTest, TheShieldRisesForRightHalfTouchesOutsideTheCornerUntilTheEnd) {
    Open();
    // The corner of the pause button (beside the button itself, which would pause).
    h.Touch({8.6f, 3.2f, 0.0f});
    EXPECT_FALSE(Shown(lesson().shield)) << "the pause button's corner";
    h.Release({8.6f, 3.2f, 0.0f});
    h.Touch({8.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Shown(lesson().shield));
    EXPECT_EQ(lesson().shieldImage->sprite, lesson().shieldImagePressedSprite);
    h.Release({8.0f, 2.0f, 0.0f});
    EXPECT_EQ(lesson().shieldImage->sprite, lesson().shieldImageNormalSprite);
    // Slightly longer than the shield's 1.2 s. Each raise in the loop below must start with the
    // shield down, or an old one could pass for a new one.
    h.RunFor(1.25);
    EXPECT_FALSE(Shown(lesson().shield));
    for (int raise = 0; raise < 3; ++raise) {
        Tap({3.0f, -1.0f, 0.0f});
        EXPECT_TRUE(Shown(lesson().shield)) << "raises are unlimited";
        h.RunFor(1.25);
    }
    // Called directly, as if an arrow had been caught. From here on the ready popup is up and the
    // same tap as in the loop no longer raises anything.
    lesson().ShieldUsed();
    Tap({3.0f, -1.0f, 0.0f});
    EXPECT_FALSE(Shown(lesson().shield)) << "not once the ready popup shows";
}

TEST_F(TutorialLessonTest, TheWaysOutFollowTheCampaignMode) {
    // The home button leads out to the map or the main menu, except on campaign island 5, where
    // the scene stays the tutorial. The ready button leads to the island in campaign mode and to
    // the single game otherwise.
    const struct {
        bool campaign;
        int island;
        bool ready;
        const char* scene;
    } cases[] = {
        {true, 1, false, "CampaignMapB"}, {true, 5, false, "Tutorial"},
        {false, 0, false, "MainMenu"},    {true, 0, true, "CampaignIsland"},
        {false, 0, true, "SingleMain"},
    };
    for (const auto& c : cases) {
        Open(c.campaign, c.island);
        // Cleared for each case so that a mark set by an earlier one cannot carry over. Only the
        // way into battle sets it again; going home leaves the lesson unfinished.
        SettingsStore::SetInt(TutorialProgress::kFinishedKey, 0);
        auto* overlay = engine::FindObjectOfType<UITutorial>();
        ASSERT_NE(overlay, nullptr);
        if (c.ready)
            overlay->ButtonStartRealBattle();
        else
            overlay->ButtonPauseScreenHome();
        h.Step();
        EXPECT_EQ(h.activeScene(), c.scene) << c.island << (c.ready ? " ready" : " home");
        EXPECT_EQ(TutorialProgress::Finished(), c.ready);
        h.Restart();
    }
}

TEST_F(TutorialLessonTest, ThePauseToggleAndTheResumeButtonHandleTheBanner) {
    Open();
    const std::string unit = MaxController::instance()->bannerAdUnitId;
    AdController& ads = *AdController::instance();
    auto visible = [&] {
        // A banner that does not exist for this unit counts as not visible.
        const auto* banner = engine::AdNetwork::Get().banner(unit);
        return banner && banner->visible;
    };
    ads.BannerShow();
    h.Step();
    ASSERT_TRUE(visible());
    h.Press("Canvas/ButtonPause");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(visible()) << "pausing leaves the banner";
    h.Step(3);
    EXPECT_EQ(lesson().popupLeft->activeSelf(), true) << "the lesson waits while paused";
    // The back key and the resume button both restart time but treat the banner in opposite ways:
    // the key hides it, the button shows it. Code shared between the two must keep that
    // difference.
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(visible()) << "resuming by the toggle hides it";

    h.Press("Canvas/ButtonPause");
    h.Press("Canvas/PauseScreen/Board/ButtonResume");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(visible()) << "the resume button shows it";

    h.Press("Canvas/ButtonPause");
    // The scene is left while still paused. Leaving must restore the time scale itself, or the
    // next scene would stand still.
    h.LoadScene("MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(visible()) << "leaving hides it";
}

TEST_F(TutorialLessonTest, TheLabelsShowTheStoredCurrencies) {
    h.Start("Tutorial");
    // Open is not used here because it runs a frame. The amounts have to be stored between the
    // start and the first step, so that the labels find them when they are filled.
    SettingsStore::SetInt("CoinCount", 321);
    SettingsStore::SetInt("DiamondCount", 12);
    h.Step();
    auto text = [&](const char* path) {
        const engine::GameObject* go = h.Find(path);
        return go ? go->GetComponent<engine::Text>()->text : std::string("<none>");
    };
    EXPECT_EQ(text("Canvas/CoinsText"), "321");
    EXPECT_EQ(text("Canvas/DiamondsText"), "12");
}

TEST_F(TutorialLessonTest, ANewPlayerGoesFromTheMenuThroughTheLessonIntoTheFirstBattle) {
    // Started without naming a scene, so the game takes its normal road to the menu, and the
    // lesson is reached by the button as a new player would.
    h.Start();
    ASSERT_TRUE(RunUntil([&] { return h.activeScene() == "MainMenu"; }));
    h.Step(2);
    h.Press("Canvas/ButtonSingleGame");
    ASSERT_TRUE(RunUntil([&] { return h.activeScene() == "Tutorial"; }));
    h.Step();
    EXPECT_FALSE(InventoryController::instance()->campaignMode);

    // Step 1: a shot.
    ASSERT_NE(lesson().activeArrow.get(), nullptr);
    h.RunFor(1.1);
    h.Touch(kLeft);
    // A drag of 1.2 to the left and 0.2 down is enough for a full pull. Its release both shoots
    // the arrow and ends step one.
    h.Drag(kLeft - Vector3{1.2f, 0.2f, 0.0f});
    h.Release(kLeft - Vector3{1.2f, 0.2f, 0.0f});
    // Step 2: the shield, once the lesson asks for it.
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupBlocking); }));
    Tap({4.0f, -2.0f, 0.0f});
    ASSERT_TRUE(Shown(lesson().popupReady));
    // The ready popup alone does not finish the tutorial; the mark is set by the button that
    // starts the battle.
    EXPECT_FALSE(TutorialProgress::Finished());

    h.Press("Canvas/PopupReady/ButtonStartRealBattle");
    h.Step();
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_TRUE(TutorialProgress::Finished());
}

// Only a release ends step 1: a press held through several hint cycles does not.
TEST_F(TutorialLessonTest, StepOneEndsOnTheReleaseNotOnThePress) {
    Open();
    h.Touch(kLeft);
    // Seven seconds cover the hint checks at 3.0 and 5.6 s, and both must pass without ending the
    // step. After the release the next check, at about 8.2 s, lies within the 3 s limit.
    ASSERT_TRUE(RunUntil([&] { return Since() >= 7.0; }));
    EXPECT_FALSE(lesson().done);
    EXPECT_TRUE(Shown(lesson().popupShooting));
    EXPECT_FALSE(Shown(lesson().popupRight));
    h.Release(kLeft);
    EXPECT_TRUE(lesson().done);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupRight); }, 3.0));
}

// Paused for longer than a blink, the lesson goes on where it stood: its timers count game
// time only.
TEST_F(TutorialLessonTest, APauseLongerThanTheBlinkResumesWhereTheLessonStood) {
    Open();
    // Chosen before the first blink at 1.5 s, so that the pause falls in the middle of a running
    // timer.
    ASSERT_TRUE(RunUntil([&] { return Since() >= 1.0; }));
    EXPECT_FALSE(Shown(lesson().leftHalf));
    // By the back key: a tap on the pause button would count as the lesson's release.
    BackKey();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // Six seconds of frames would be enough for the blink and the 3 s hint if the timers ran on
    // real time. Since() does not grow either, so the times expected below are the same as without
    // a pause.
    h.Step(6 * 60);
    EXPECT_FALSE(Shown(lesson().leftHalf));
    EXPECT_TRUE(Shown(lesson().popupLeft));
    EXPECT_FALSE(Shown(lesson().popupShooting));
    BackKey(); // the toggle
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().leftHalf); }));
    EXPECT_NEAR(Since(), 1.5, 2.5 * kFrame);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupShooting); }));
    EXPECT_NEAR(Since(), 3.0, 2.5 * kFrame);

    // In step 2 the opponent still comes 2 s of game time after its start.
    Tap(kLeft);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupRight); }));
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::timeAsDouble() - start >= 1.0; }));
    BackKey();
    // Again longer than the whole 2 s wait, of which one second has already passed. The opponent
    // may come only after the remaining second of game time.
    h.Step(5 * 60);
    EXPECT_EQ(engine::FindObjectOfType<TutorialEnemy>(), nullptr);
    BackKey();
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<TutorialEnemy>() != nullptr; }));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 2.0, 2.5 * kFrame);
}

// The raised shield is on screen, in front of the player, while it blocks.
TEST_F(TutorialLessonTest, ARaisedShieldIsDrawnWhileItBlocks) {
    Open();
    const auto shieldDrawn = [&] {
        // Asks what was actually drawn, which the active flag alone does not tell: a shown shield
        // could still be missing from the picture.
        const std::vector<std::string> sprites = h.DrawnSprites();
        return std::find(sprites.begin(), sprites.end(), "battle/shield_Standard") != sprites.end();
    };
    h.Step();
    EXPECT_FALSE(shieldDrawn());
    Tap({3.0f, -1.0f, 0.0f});
    ASSERT_TRUE(Shown(lesson().shield));
    h.Step();
    EXPECT_TRUE(shieldDrawn());
    h.RunFor(0.6);
    EXPECT_TRUE(shieldDrawn()) << "half way through its time";
    ASSERT_TRUE(RunUntil([&] { return !Shown(lesson().shield); }, 1.0));
    // The list of drawn sprites changes with a drawn frame, so one has to run after the shield is
    // hidden.
    h.Step();
    EXPECT_FALSE(shieldDrawn());
}

// The tap that answers the blocking popup is a shield tap like any other: the shield rises.
TEST_F(TutorialLessonTest, TheTapThatAnswersTheBlockingPopupRaisesTheShield) {
    Open();
    Tap(kLeft);
    ASSERT_TRUE(RunUntil([&] { return Shown(lesson().popupBlocking); }));
    // The tap has two effects at once: it raises the shield and it brings the ready popup, which
    // forbids further raises. The raise must not be refused because of the popup that the same tap
    // brings.
    Tap({3.0f, -1.0f, 0.0f});
    EXPECT_TRUE(lesson().shieldUsed);
    EXPECT_TRUE(Shown(lesson().popupReady));
    EXPECT_TRUE(Shown(lesson().shield));
    ASSERT_TRUE(RunUntil([&] { return !Shown(lesson().shield); }, 1.5));
    Tap({3.0f, -1.0f, 0.0f});
    EXPECT_FALSE(Shown(lesson().shield)) << "with the ready popup up, taps raise no shield";
}

// The lesson's popups leave the opponent's head and bar and the pause button in view.
TEST_F(TutorialLessonTest, ThePopupsLeaveTheOpponentAndThePauseButtonClear) {
    Open();
    Tap(kLeft);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<TutorialEnemy>() != nullptr; }));
    h.Step();
    const TutorialEnemy& enemy = *engine::FindObjectOfType<TutorialEnemy>();
    const engine::Camera& camera = *engine::Camera::main();
    const auto screenOf = [](const engine::GameObject& go) {
        return engine::RectTransform::LayoutOf(go.transform()).screenBounds();
    };
    const Vector3 headAt = enemy.transform().Find("head")->position();
    // A box 0.9 wide and high around the head, turned into screen points so that it can be
    // compared with the popups.
    const Vector3 low = camera.WorldToScreenPoint(headAt - Vector3{0.45f, 0.45f, 0.0f});
    const Vector3 high = camera.WorldToScreenPoint(headAt + Vector3{0.45f, 0.45f, 0.0f});
    const struct {
        const char* name;
        engine::Rect rect;
    } keep[] = {
        {"the opponent's head", engine::Rect::MinMax(low.x, low.y, high.x, high.y)},
        {"its bar", screenOf(enemy.enemyHealthSlider->gameObject())},
        {"the pause button", screenOf(*h.Find("Canvas/ButtonPause"))},
    };
    // All five popups are measured by their layout, shown or not, so a single moment of the lesson
    // is enough to check each against the head, the bar and the pause button.
    for (const auto& popup : {lesson().popupLeft, lesson().popupShooting, lesson().popupRight,
                              lesson().popupBlocking, lesson().popupReady}) {
        const engine::Rect face = screenOf(*popup.get());
        for (const auto& k : keep)
            EXPECT_FALSE(Overlap(face, k.rect)) << popup->name << " covers " << k.name;
    }
}
