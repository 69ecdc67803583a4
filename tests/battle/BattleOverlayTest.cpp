/*
 * Walks through the screens that lie over a battle and checks what each answer does to the time
 * scale, the saved progress, the coins, the ads and the analytics. Buttons are pressed by their
 * path in the scene, and the back key must give the same answer as the button it stands for. Tests
 * of leaving run on until the map or menu is open and then read the settings. Two parameterized
 * suites count interstitial requests for campaign levels, and the last tests cover worn and lent
 * equipment, paid videos and the enemies' arrows.
 */
#include "EndScreensFixture.hpp"

#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "services/AdController.hpp"

#include <ostream>
#include <string>

using engine::GameObject;

namespace {

// 0 while a screen holds the battle, 1 while it runs.
float TimeScale() {
    return engine::Time::timeScale();
}

TEST_F(EndScreensFixture, PauseButtonStopsTimeAndTheBackKeyResumes) {
    OpenWithWave();
    h.Press("Overlay/ButtonPause");
    EXPECT_TRUE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    // The back key on the pause screen resumes rather than leaving.
    BackKey();
    EXPECT_FALSE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(h.activeScene(), "SingleMain");

    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonResume");
    EXPECT_FALSE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(EndScreensFixture, RestartFromThePauseScreenAsksFirst) {
    OpenWithWave();
    // The restarted scene has the same name, so the name proves nothing. This reference turns
    // false only when the first battle's manager is really gone.
    const engine::Ref<GameManager> first(gm());
    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonRestart");
    ASSERT_TRUE(Shown(ui().homePressedScreen));
    // No takes back only the question: the pause below it stays, and the restart can be asked for
    // again.
    h.Press("OverlayScreens/HomePressedScreen/Board/ButtonNo");
    EXPECT_FALSE(Shown(ui().homePressedScreen));
    EXPECT_TRUE(Shown(ui().pauseScreen));
    h.Press("OverlayScreens/PauseScreen/Board/ButtonRestart");
    h.Press("OverlayScreens/HomePressedScreen/Board/ButtonYes");
    h.Step(2);
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_FALSE(first);
    EXPECT_NE(GameManager::instance(), nullptr);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(EndScreensFixture, TheBackKeyClosesTheRestartQuestionAndKeepsThePause) {
    OpenWithWave();
    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonRestart");
    ASSERT_TRUE(Shown(ui().homePressedScreen));
    BackKey();
    EXPECT_FALSE(Shown(ui().homePressedScreen));
    EXPECT_TRUE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    // A second back key resumes, with no dialog left over the battle.
    BackKey();
    EXPECT_FALSE(Shown(ui().pauseScreen));
    EXPECT_FALSE(Shown(ui().homePressedScreen));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(h.activeScene(), "SingleMain");
}

TEST_F(EndScreensFixture, EndlessBattleLeftFromThePauseScreenIsSaved) {
    OpenWithWave();
    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 0), 1);
    // Time was stopped by the pause and must run again, or the menu would open frozen.
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(EndScreensFixture, EndlessBattleLeftDuringTheContinueScreenIsNotResumable) {
    OpenWithWave();
    Disarm();
    Die();
    // Long enough for the continue screen to appear after the death, but too short for it to give
    // way to the game over.
    h.RunFor(2.1);
    ASSERT_TRUE(Shown(gm().continueScreen));
    BackKey();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // The default of -1 makes sure that the 0 was written, and is not just a missing key.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", -1), 0);
}

TEST_F(EndScreensFixture, CampaignDialogNoRestoresTheTimeScaleItFound) {
    // Level 7 is also the highest unlocked one, and for that the plain question about going back
    // to the map appears. An earlier level brings up a different dialog.
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 7);
    OpenCampaign(0, 7);
    // From the running battle: the battle goes on.
    BackKey();
    ASSERT_TRUE(Shown(ui().campBack2MapScreen));
    h.Press("OverlayScreens/CampBack2MapScreen/Board/ButtonNo");
    EXPECT_FALSE(Shown(ui().campBack2MapScreen));
    EXPECT_EQ(TimeScale(), 1.0f);
    // From the pause screen: back to the paused pause screen.
    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    ASSERT_TRUE(Shown(ui().campBack2MapScreen));
    h.Press("OverlayScreens/CampBack2MapScreen/Board/ButtonNo");
    EXPECT_TRUE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    // The back key answers that dialog the same way, and never resumes under it.
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    ASSERT_TRUE(Shown(ui().campBack2MapScreen));
    BackKey();
    EXPECT_FALSE(Shown(ui().campBack2MapScreen));
    EXPECT_TRUE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    h.Press("OverlayScreens/PauseScreen/Board/ButtonResume");
    // Over the new-kind card, which holds time: the card still holds it.
    gm().OpenNewEnemy("bogatyr");
    ASSERT_EQ(TimeScale(), 0.0f);
    BackKey();
    // Two things now want time stopped, the card and the dialog. Closing the dialog must not
    // release the card's hold.
    ASSERT_TRUE(Shown(ui().campBack2MapScreen));
    // The back key answers the open dialog with No.
    BackKey();
    EXPECT_FALSE(Shown(ui().campBack2MapScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(h.activeScene(), "SingleMain");
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, EarlierLevelAsksAboutTheLostBattleAndKeepsNothing) {
    // Level 7 is played while 9 is unlocked and a battle of level 9 is kept, so leaving must not
    // replace that kept battle with this one.
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 9);
    SettingsStore::SetInt("StateCampaignLevel", 9);
    OpenCampaign(0, 7);
    BackKey();
    // The plain question stays away. The one about the lost battle takes its place and stops time.
    EXPECT_FALSE(Shown(ui().campBack2MapScreen));
    ASSERT_TRUE(Shown(ui().campFigtAgainProgressLostScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    // Asked from the pause screen, the back key answers No and keeps the pause.
    BackKey();
    ASSERT_FALSE(Shown(ui().campFigtAgainProgressLostScreen));
    h.Press("Overlay/ButtonPause");
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    ASSERT_TRUE(Shown(ui().campFigtAgainProgressLostScreen));
    BackKey();
    EXPECT_FALSE(Shown(ui().campFigtAgainProgressLostScreen));
    EXPECT_TRUE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 0.0f);
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    h.Press("OverlayScreens/CampFightAgainProgressLostScreen/Board/ButtonYes");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", -1), 9);
    // The odd default comes back, which shows that no score was written for the abandoned level.
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignScore", -5), -5);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, FrontierBattleLostDropsItsKeptBattle) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 7);
    // A kept battle of this very level is set up, so that losing has something to drop.
    SettingsStore::SetInt("StateCampaignIsland", 0);
    SettingsStore::SetInt("StateCampaignLevel", 7);
    OpenCampaign(0, 7);
    Disarm();
    Die();
    h.RunFor(5.1);
    ASSERT_TRUE(Shown(gm().gameoverScreen));
    // The default equals the old value, so a key left unchanged or missing fails here. The test
    // wants the -1 that stands for no kept battle.
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", 7), -1);
    EXPECT_EQ(AnalyticsLines({"level_fail", "CampaignA_7"}), 1);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, BackKeyOnTheVictoryOfferRecordsTheWinFirst) {
    OpenCampaign(0, 1);
    // On this level a single kill is enough to win, and the offer to double the coins comes up.
    KillOneAndWaitForTheNextWave();
    ASSERT_TRUE(manager().VictoryOfferShown());
    BackKey();
    // The offer is answered No: the win counts and the victory screen shows.
    EXPECT_TRUE(manager().levelPassed());
    // Unlocking level 2 is the trace that the win was recorded before anything was left.
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 2);
    EXPECT_TRUE(Shown(manager().campVictoryScreen));
    EXPECT_EQ(h.activeScene(), "SingleMain");
    // A second back key leaves for the map, keeping no battle.
    BackKey();
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", -1), -1);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, PauseHomeOnTheVictoryOfferRecordsTheWinToo) {
    OpenCampaign(0, 1);
    KillOneAndWaitForTheNextWave();
    // The offer covers the pause button here; the handlers hold the rule all the same.
    ui().ButtonPause();
    ASSERT_TRUE(Shown(ui().pauseScreen));
    h.Press("OverlayScreens/PauseScreen/Board/ButtonHome");
    EXPECT_TRUE(manager().levelPassed());
    // Going home from here does not leave for the map at once. The pause closes and time runs
    // again, with the win already counted.
    EXPECT_FALSE(Shown(ui().pauseScreen));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 2);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, VictoryIsRecordedOncePerBattle) {
    OpenCampaign(0, 1);
    KillOneAndWaitForTheNextWave();
    // Taken before the victory is recorded, so that the check at the end covers the whole of it.
    const int hours = SettingsStore::GetInt("HoursPlayed", 0);
    // No video is ready: the popup shows for 1.5 s, then the victory without doubling.
    engine::Config::Set("ads.fill", "0");
    // Turning the offer down records the victory. All that follows must leave that single record
    // alone.
    ui().ButtonCampVictoryX2CoinsScreenNo();
    // Read after the victory was paid, so a coin added by the popup or the late reward would show.
    const int coins = Wallet::Coins();
    ui().StartCoroutine(ui().CheckInternetPopupShowRoutine(true, true));
    EXPECT_TRUE(Shown(ui().checkInternetPopup));
    // A video paying late, after the victory was recorded, doubles nothing.
    manager().GiveX2CoinsAfterVideoAd();
    EXPECT_EQ(Wallet::Coins(), coins);
    // 1.4 s lies just before the popup's 1.5 s and the next 0.2 s go past it, so the popup can be
    // neither shorter nor much longer.
    h.RunFor(1.4);
    EXPECT_TRUE(Shown(ui().checkInternetPopup));
    h.RunFor(0.2);
    EXPECT_FALSE(Shown(ui().checkInternetPopup));
    EXPECT_EQ(Wallet::Coins(), coins);
    // The popup's routine ends in the victory as well, so a second record would show up here as a
    // second line.
    EXPECT_EQ(AnalyticsLines({"level_complete", "CampaignA_1"}), 1);
    EXPECT_LE(SettingsStore::GetInt("HoursPlayed", 0) - hours, 3);
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 2);
    inventory().campaignMode = false;
}

// One row of the table: which level is left, whether ads are on, and how many requests that must
// cause. The output operator gives a failing row a readable name.
struct InterstitialCase {
    int island, level, showAd;
    int requests;
    friend std::ostream& operator<<(std::ostream& os, const InterstitialCase& c) {
        return os << "island " << c.island << " level " << c.level << " ShowAd " << c.showAd;
    }
};

class MapInterstitial : public EndScreensFixture,
                        public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(MapInterstitial, BackToTheMapSkipsTheRateScreenLevelsOfMapA) {
    const InterstitialCase c = GetParam();
    OpenCampaign(c.island, c.level);
    // The first run's start-up switches ads on; the switch is set after it.
    SettingsStore::SetInt("ShowAd", c.showAd);
    // Requests made while the scene was opening do not count, so only the difference is compared.
    const int before = InterstitialRequests();
    // The handler is called directly, without the dialog being open, since only the way to the map
    // matters here.
    ui().ButtonCampFightAgainProgressLostYes();
    h.Step(3);
    EXPECT_EQ(InterstitialRequests() - before, c.requests);
    // The island picks the map's letter: 0 gives A and 2 gives C. The index must stay within 0 to
    // 2.
    EXPECT_EQ(h.activeScene(), std::string("CampaignMap") + "ABC"[c.island]);
    inventory().campaignMode = false;
}

// Levels 2, 11 and 16 ask for nothing on map A, while level 11 on the second map does, so the
// exception belongs to map A alone. The last row repeats level 5 with ads off and expects none.
INSTANTIATE_TEST_SUITE_P(
    Levels, MapInterstitial,
    ::testing::Values(InterstitialCase{0, 2, 1, 0}, InterstitialCase{0, 11, 1, 0},
                      InterstitialCase{0, 16, 1, 0}, InterstitialCase{0, 5, 1, 1},
                      InterstitialCase{1, 11, 1, 1}, InterstitialCase{2, 40, 1, 1},
                      InterstitialCase{0, 5, 0, 0}));

// One row: a level of map A and the number of requests expected from the victory screen to the
// map.
struct VictoryBackCase {
    int level;
    int requests;
    friend std::ostream& operator<<(std::ostream& os, const VictoryBackCase& c) {
        return os << "level " << c.level;
    }
};

class VictoryBack : public EndScreensFixture,
                    public ::testing::WithParamInterface<VictoryBackCase> {};

TEST_P(VictoryBack, VictoryScreenAsksForOneInterstitialAfterLevelFour) {
    const VictoryBackCase c = GetParam();
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", c.level);
    OpenCampaign(0, c.level);
    // Records the win directly, so no battle has to be fought for each row.
    manager().LevelPassed();
    const int before = InterstitialRequests();
    h.Press("EndScreens/CampVictoryScreen/Board/ButtonBack2Map");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    EXPECT_EQ(InterstitialRequests() - before, c.requests);
    inventory().campaignMode = false;
}

// Two rules add up. The victory screen asks once after level 4, and the way to the map asks once
// except on levels such as 2 and 11. So level 11 gives 1 + 0, level 2 gives 0 + 0 and level 5
// gives 1 + 1.
INSTANTIATE_TEST_SUITE_P(Levels, VictoryBack,
                         ::testing::Values(VictoryBackCase{11, 1}, VictoryBackCase{2, 0},
                                           VictoryBackCase{5, 2}));

TEST_F(EndScreensFixture, ItemSlotIconsShowTheWornItems) {
    OpenWithWave([](InventoryController& inv) {
        // The length of the list decides how many slots show, and the entries decide the icons.
        // The empty second entry therefore still shows a slot, with the first sprite, while the
        // four slots beyond the list are hidden.
        inv.currentItems = {ItemType::Mithril, ItemType::None};
    });
    ASSERT_EQ(ui().itemImages.size(), 6u);
    EXPECT_EQ(ui().itemImages[0]->sprite, ui().itemSprites[static_cast<size_t>(ItemType::Mithril)]);
    EXPECT_EQ(ui().itemImages[1]->sprite, ui().itemSprites[0]);
    EXPECT_TRUE(ui().itemImages[1]->gameObject().activeSelf());
    for (size_t i = 2; i < 6; ++i)
        EXPECT_FALSE(ui().itemImages[i]->gameObject().activeSelf()) << i;
    EXPECT_EQ(AnalyticsLines({"SinglePlayer"}), 1);
}

TEST_F(EndScreensFixture, FiveWornItemsShowFiveIcons) {
    const std::vector<ItemType> worn = {ItemType::Mithril, ItemType::Glue, ItemType::HawkEye,
                                        ItemType::Coin_Magnet, ItemType::TanningOil};
    OpenWithWave([&worn](InventoryController& inv) { inv.currentItems = worn; });
    // Stops the test before the loop could reach past the last slot.
    ASSERT_GE(ui().itemImages.size(), worn.size());
    for (size_t i = 0; i < worn.size(); ++i) {
        EXPECT_TRUE(ui().itemImages[i]->gameObject().activeSelf()) << i;
        EXPECT_EQ(ui().itemImages[i]->sprite, ui().itemSprites[static_cast<size_t>(worn[i])]) << i;
    }
}

TEST_F(EndScreensFixture, LeavingTheBattleEndsEquipmentLentForIt) {
    OpenWithWave();
    // Lent only after the battle has opened, so the stored equipment is still the standard one and
    // has to come back on leaving.
    inventory().SetCurrentBowInGame(BowType::Chukonu);
    inventory().SetCurrentArrowInGame(ArrowType::Strong);
    BackKey();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(inventory().currentBow, BowType::Standard);
    EXPECT_EQ(inventory().currentArrow, ArrowType::Standard);
}

// A stored arrow outside its kind (a valid digest over 7) is worn as the standard arrow in the
// battle, and again once the battle is left and the stored equipment is put back on.
TEST_F(EndScreensFixture, AStoredArrowOutsideItsKindIsWornAsTheStandardOne) {
    SettingsStore::SetInt("Standard", 1); // a later run: the first one's defaults are owned
    // Written before the scene opens, because the stored equipment is read at the start.
    SettingsStore::SetInt(InventoryController::kCurrentArrowKey, 7);
    OpenWithWave();
    EXPECT_EQ(inventory().currentArrow, ArrowType::Standard);
    h.RunFor(0.5);
    BackKey();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(inventory().currentArrow, ArrowType::Standard);
}

TEST_F(EndScreensFixture, VideoReviveClosedWithoutRewardBringsTheContinueScreenBack) {
    // The reward is put 30 s away, so the video, which is over within three frames, cannot earn
    // it.
    engine::Config::Set("ads.reward_after_seconds", "30");
    OpenWithWave();
    Disarm();
    h.Step(10);
    Die();
    h.RunFor(2.1);
    // A video must be ready, or the button would be tested on its no-video path instead.
    ASSERT_TRUE(AdController::instance()->IsRewardedReady());
    h.Press("EndScreens/ContinueScreen/Board/ButtonVideoAd");
    h.Step(3);
    EXPECT_TRUE(Shown(gm().continueScreen));
    // The revive was not used up, so the player can still choose one on the screen that came back.
    EXPECT_FLOAT_EQ(gm().continueCnt, 0.0f);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(AnalyticsLines({"Revive_RV"}), 0);
}

TEST_F(EndScreensFixture, VideoRevivePaidCountsTheRevive) {
    OpenWithWave();
    Disarm();
    h.Step(10);
    Die();
    h.RunFor(2.1);
    ASSERT_TRUE(AdController::instance()->IsRewardedReady());
    h.Press("EndScreens/ContinueScreen/Board/ButtonVideoAd");
    h.Step(3);
    EXPECT_FALSE(Shown(gm().continueScreen));
    // The revive is counted as soon as the video has paid, while the game-over state is cleared
    // only about three seconds later.
    EXPECT_FLOAT_EQ(gm().continueCnt, 1.0f);
    EXPECT_EQ(AnalyticsLines({"Revive_RV"}), 1);
    h.RunFor(3.1);
    EXPECT_FALSE(gm().isGameOver);
}

TEST_F(EndScreensFixture, DoubleCoinsRewardPaysTheBattlesCoinsAgainAndHidesTheOffer) {
    OpenWithWave();
    // The kill brings in the coins. Without any earned there would be nothing to double.
    KillOneAndWaitForTheNextWave();
    Disarm();
    h.Step(10);
    const int earned = gm().coinsEarned;
    ASSERT_GT(earned, 0);
    Die();
    h.RunFor(2.1);
    // The doubling offer comes only after the revive has been turned down.
    h.Press("EndScreens/ContinueScreen/Board/ButtonNoThanks");
    ASSERT_TRUE(Shown(gm().x2CoinsScreen));
    EXPECT_EQ(TextOf(gm().x2CoinsText),
              "Watch a video to get " + std::to_string(earned) + " more coins!");
    // The offer holds no countdown of its own.
    h.RunFor(4.0);
    EXPECT_FALSE(Shown(gm().gameoverScreen));
    const int coins = Wallet::Coins();
    h.Press("EndScreens/X2CoinsScreen/Board/ButtonYes");
    h.Step(3);
    // The battle's coins are already in the wallet, so the reward adds them once more. With 10
    // earned, the wallet grows by 10 and the final text says 20.
    EXPECT_EQ(Wallet::Coins(), coins + earned);
    EXPECT_FALSE(Shown(gm().x2CoinsScreen));
    ASSERT_TRUE(Shown(gm().gameoverScreen));
    EXPECT_EQ(TextOf(gm().coinsEarnedText), "Coins earned: " + std::to_string(2 * earned));
}

TEST_F(EndScreensFixture, ResetEnemyArrowsNocksANewArrowOnEveryStandingArcher) {
    OpenWithWave();
    h.Step();
    EnemyBehaviour* archer = LiveEnemies().front();
    // A copy of the archer's reference: it keeps pointing at the old arrow while the archer's own
    // one moves on to the new arrow, so the two can be checked apart.
    const engine::Ref<GameObject> old = archer->activeEnemyArrow;
    ASSERT_TRUE(old);
    gm().ResetEnemyArrows();
    // The old arrow's removal and the new one are both looked at only after a frame has run.
    h.Step();
    EXPECT_FALSE(old);
    EXPECT_TRUE(archer->activeEnemyArrow);
}

} // namespace
