/*
 * Takes battles to their ends and checks what each leaves behind: death, revival, victory, and
 * leaving a battle to resume it later. The live battle is read through gm(), while SettingsStore
 * and Wallet hold what has to outlast a scene. A test typically opens a battle, kills an enemy,
 * presses buttons by their path in the scene and runs the clock to just before or just after a
 * deadline. The sound tests also count the clicks recorded between two steps.
 */
#include "EndScreensFixture.hpp"

#include "archery/LevelEnemyCounts.hpp"
#include "battle/player/PotionTimer.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/StoredTime.hpp"
#include "core/Wallet.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

#include <chrono>
#include <set>

using engine::GameObject;

namespace {

// Compared before leaving a battle and after resuming it. As a set it ignores the order of the
// enemies, and two on the same point count once.
std::set<int> StandingPoints() {
    std::set<int> points;
    for (EnemyBehaviour* e : BattleFixture::LiveEnemies())
        points.insert(e->spawnPointIndex);
    return points;
}

TEST_F(EndScreensFixture, EndlessBattleToDeathEndsInTheGameOverScreenWithItsStatistics) {
    // An earlier battle's best streak, above what this battle reaches.
    SettingsStore::SetInt("SingleMaxKillStreak", 7);
    OpenWithWave();
    // Taken once the battle is open, so the time spent opening it is not expected in the played
    // time.
    const double start = engine::Time::timeAsDouble();
    KillOneAndWaitForTheNextWave();
    ASSERT_EQ(gm().score, 1);
    Disarm();

    Die();
    EXPECT_TRUE(gm().isGameOver);
    // The player himself is hidden at once, and a copy does the falling in his place.
    EXPECT_FALSE(gm().player->activeSelf());
    ASSERT_TRUE(gm().playerCopy);
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalDeaths", 0), 1);
    // A second fatal hit during the fall changes nothing.
    Die();
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalDeaths", 0), 1);

    // The copy falls for 2 s, then the continue screen counts 3 s down.
    h.RunFor(1.9);
    EXPECT_FALSE(Shown(gm().continueScreen));
    h.RunFor(0.2);
    EXPECT_TRUE(Shown(gm().continueScreen));
    EXPECT_FALSE(gm().playerCopy);
    EXPECT_EQ(TextOf(gm().continuePayCoinText), "250");
    // This makes 4.9 s since the death, just short of the 2 s fall and the 3 s countdown, so the
    // screen must still be up with its slider nearly empty.
    h.RunFor(2.8);
    EXPECT_TRUE(Shown(gm().continueScreen));
    EXPECT_LT(gm().continueSlider->value(), 0.3f);
    // Read shortly before the countdown ends, so that the difference is what the game-over step
    // adds.
    const int hoursBefore = SettingsStore::GetInt("HoursPlayed", 0);
    h.RunFor(0.2);
    // The countdown ran out: straight to the game-over screen, no double-coins offer.
    EXPECT_FALSE(Shown(gm().continueScreen));
    EXPECT_FALSE(Shown(gm().x2CoinsScreen));
    ASSERT_TRUE(Shown(gm().gameoverScreen));

    const int played = SettingsStore::GetInt("HoursPlayed", 0) - hoursBefore;
    // Whole seconds, with the fraction dropped: a battle of 8.7 s adds 8.
    EXPECT_EQ(played, static_cast<int>(engine::Time::timeAsDouble() - start));
    EXPECT_EQ(TextOf(gm().totalKillsText), "Total kills: 1");
    EXPECT_EQ(TextOf(gm().highScoreText), "High score: 7");
    EXPECT_EQ(TextOf(gm().coinsEarnedText), "Coins earned: " + std::to_string(gm().coinsEarned));
    // The text leaves room for one digit, so the battle up to here has to stay under ten seconds.
    EXPECT_EQ(TextOf(gm().timePlayedText), "Time played: 00:00:0" + std::to_string(played));
    // This battle's single kill must not overwrite the stored 7.
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak", 0), 7);
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalKills", 0), 1);

    // Leaving after the death keeps nothing to resume; the rest of the time is counted once.
    h.RunFor(1.5);
    BackKey();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // The default of -1 makes a key that was never written fail as well.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", -1), 0);
    const int total = SettingsStore::GetInt("HoursPlayed", 0) - hoursBefore;
    // The extra 1.5 s may add one or two whole seconds. After 8 counted seconds the total is 9 or
    // 10, whereas counting the battle again from its start would give at least 17.
    EXPECT_GE(total, played + 1);
    EXPECT_LE(total, played + 2);
}

TEST_F(EndScreensFixture, ReviveForCoinsDoublesThePriceAndCarriesTheBattleOn) {
    // Enough for the first two revivals, 250 + 500, with 250 left over, which cannot pay the third
    // price of 1000.
    Wallet::AddCoins(1000);
    OpenWithWave();
    KillOneAndWaitForTheNextWave();
    Disarm();
    const int score = gm().score;
    const int coins = Wallet::Coins();

    Die();
    h.RunFor(2.1);
    ASSERT_TRUE(Shown(gm().continueScreen));
    h.Press("EndScreens/ContinueScreen/Board/ButtonPayCoin");
    EXPECT_EQ(Wallet::Coins(), coins - 250);
    // The count stands at 1 after this revival and the next price is 500. After the third it
    // stands at 3.
    EXPECT_FLOAT_EQ(gm().continueCnt, 1.0f);
    EXPECT_FALSE(Shown(gm().continueScreen));
    // The 3-2-1 countdown, then the player stands again at full health.
    h.RunFor(2.9);
    // Paying does not restart the battle by itself: it stays over until the countdown has run,
    // here 0.1 s short of its end.
    EXPECT_TRUE(gm().isGameOver);
    h.RunFor(0.2);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_FALSE(gm().isGamePaused);
    EXPECT_TRUE(gm().player->activeSelf());
    EXPECT_EQ(gm().playerHealth, 100);
    EXPECT_EQ(gm().score, score);
    // The gifts must be scheduled again, or a revived battle would go on without them.
    EXPECT_TRUE(gm().IsInvoking("InstantiateGift"));
    EXPECT_TRUE(gm().player->transform().Find("head/helmet"));
    EXPECT_EQ(AnalyticsLines({"spend_virtual_currency", "\"Revive\":250"}), 1);

    // The second revive costs 500; the video is still offered.
    Die();
    h.RunFor(2.1);
    EXPECT_EQ(TextOf(gm().continuePayCoinText), "500");
    EXPECT_TRUE(Shown(gm().continueVideoAdButton));
    h.Press("EndScreens/ContinueScreen/Board/ButtonPayCoin");
    EXPECT_EQ(Wallet::Coins(), coins - 750);
    h.RunFor(3.1);
    ASSERT_FALSE(gm().isGameOver);

    // After two revives: 1000 coins, the video is gone and the coin button is centred.
    Die();
    h.RunFor(2.1);
    EXPECT_EQ(TextOf(gm().continuePayCoinText), "1000");
    EXPECT_FALSE(Shown(gm().continueVideoAdButton));
    EXPECT_FLOAT_EQ(
        gm().continuePayCoinButton->GetComponent<engine::RectTransform>()->anchoredPosition.x,
        0.0f);
    // 250 coins are short of 1000: the diamonds popup asks 4 diamonds and no coin is taken.
    h.Press("EndScreens/ContinueScreen/Board/ButtonPayCoin");
    EXPECT_EQ(Wallet::Coins(), coins - 750);
    EXPECT_TRUE(Shown(ui().diamonds4CoinsPopup));
    EXPECT_EQ(TextOf(ui().diamonds4CoinsText), "4");
    // Without diamonds the popup stays; the countdown stands still while it is open.
    const float left = gm().continueSlider->value();
    // Pressed with no diamonds first: the popup has to stay open and nobody is revived.
    h.Press("OverlayScreens/Diamonds4CoinsPopup/Board/ButtonYes");
    EXPECT_TRUE(Shown(ui().diamonds4CoinsPopup));
    h.RunFor(1.0);
    EXPECT_FALSE(gm().gameoverScreen->activeSelf());
    Wallet::AddDiamonds(10);
    h.Press("OverlayScreens/Diamonds4CoinsPopup/Board/ButtonYes");
    // 10 - 4 = 6. Paying also revives at once, as the count of 3 below shows, without another
    // press of the coin button.
    EXPECT_EQ(Wallet::Diamonds(), 6);
    EXPECT_FALSE(Shown(ui().diamonds4CoinsPopup));
    EXPECT_FLOAT_EQ(gm().continueCnt, 3.0f);
    h.RunFor(3.1);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_GT(left, 0.0f);
}

TEST_F(EndScreensFixture, CampaignLevelWonUnlocksTheNextLevelAndStartsTheTownTimer) {
    OpenCampaign(0, 1);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_TRUE(gm().enemyCountSlider->activeSelf());
    EXPECT_EQ(TextOf(manager().campSliderText), "1");

    KillOneAndWaitForTheNextWave();
    EXPECT_EQ(TextOf(manager().campSliderText), "0");
    // The wave step finds the target reached: the victory offer, and the battle is over.
    ASSERT_TRUE(Shown(manager().campVictoryX2CoinsScreen));
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_TRUE(LiveEnemies().empty());
    // Victory alone does not store progress. The level stays at 1 while the offer is up and moves
    // to 2 once it is answered.
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 1);

    const auto before = std::chrono::system_clock::now();
    h.Press("EndScreens/CampVictoryX2CoinsScreen/Board/ButtonNo");
    EXPECT_FALSE(Shown(manager().campVictoryX2CoinsScreen));
    ASSERT_TRUE(Shown(manager().campVictoryScreen));
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 2);
    EXPECT_EQ(TextOf(manager().totalKillsText), "Total kills: 1");

    // Town 1 is due at once: its start lies one interval before now.
    const float interval = SettingsStore::GetFloat("Campaign_A_Town1TimeInterval", 0.0f);
    // Four, six or eight hours in seconds; the interval may be any of the three.
    EXPECT_TRUE(interval == 14400.0f || interval == 21600.0f || interval == 28800.0f) << interval;
    const auto start =
        StoredTime::ParseDeviceTime(SettingsStore::GetString("Campaign_A_Town1StartTime"));
    // Fatal, because the parsed time is dereferenced right below.
    ASSERT_TRUE(start.has_value());
    // With a six-hour interval and a victory at 12:00 the stored start is 06:00, so start plus
    // interval comes back to 12:00.
    const auto due =
        StoredTime::ToLocalTime(*start) + std::chrono::seconds(static_cast<int>(interval));
    const auto now = StoredTime::ToLocalTime(before);
    // The clock was read before the button press, so a few seconds of difference are allowed.
    EXPECT_LE(std::chrono::abs(due - now), std::chrono::seconds(5));

    EXPECT_EQ(AnalyticsLines({"level_complete", "CampaignA_1"}), 1);
    EXPECT_EQ(AnalyticsLines({"level_up", "CampaignA_2"}), 1);
    EXPECT_EQ(AnalyticsLines({"level_up", "\"MapA\":2"}), 1);

    // Back to the map, where the next level's town is the frontier.
    h.Press("EndScreens/CampVictoryScreen/Board/ButtonBack2Map");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    h.Step();
    const std::string town2 = "Canvas/MapScroll/Viewport/Content/Town-2";
    EXPECT_NE(h.Find(town2 + "/NextTownImage2"), nullptr);
    h.Press(town2);
    ASSERT_TRUE(RunUntilScene("SingleMain"));
    EXPECT_TRUE(inventory().campaignMode);
    EXPECT_EQ(inventory().campaignLevel, 2);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, EndlessBattleLeftAndResumedWithTheSameScoreHealthAndEnemies) {
    OpenWithWave();
    KillOneAndWaitForTheNextWave();
    // Wounds the player, so that a resumed battle that simply starts at full health is caught.
    gm().BodyShotPlayer(PlayerZone("body1"));
    h.Step();
    const int score = gm().score;
    const int health = gm().playerHealth;
    const int coins = gm().coinsEarned;
    const std::set<int> points = StandingPoints();
    ASSERT_EQ(score, 1);
    ASSERT_LT(health, 100);
    ASSERT_FALSE(points.empty());

    BackKey();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // 1 marks a battle waiting to be resumed. It goes back to 0 after the countdown, not when the
    // scene loads.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 0), 1);

    h.LoadScene("SingleMain");
    h.Step();
    // The snapshot is read at once, behind the 3-2-1 countdown.
    EXPECT_EQ(gm().score, score);
    EXPECT_EQ(gm().playerHealth, health);
    EXPECT_EQ(gm().coinsEarned, coins);
    EXPECT_TRUE(gm().isGamePaused);
    EXPECT_TRUE(LiveEnemies().empty());
    // The battle counts as resumed only once the countdown has run.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 0), 1);
    h.RunFor(3.0);
    h.Step(2);
    EXPECT_FALSE(gm().isGamePaused);
    // The default is 1 here, so a missing key cannot pass for a cleared one.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 1), 0);
    EXPECT_EQ(StandingPoints(), points);
    EXPECT_EQ(gm().score, score);
}

TEST_F(EndScreensFixture, CampaignBattleKeptOnTheMapResumesOnlyOnItsOwnIslandAndLevel) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 7);
    // The two maps keep their progress under different keys. With both at 7 the level number fits
    // either map, and the island alone has to tell the battles apart.
    SettingsStore::SetInt("CampaignUnlockedLevel", 7);
    OpenCampaign(0, 7);
    KillOneAndWaitForTheNextWave();
    ASSERT_EQ(gm().score, 1);

    BackKey();
    ASSERT_TRUE(Shown(ui().campBack2MapScreen));
    // Time stands still while the question is up, and the scale has to be back at 1 once the map
    // is open.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    h.Press("OverlayScreens/CampBack2MapScreen/Board/ButtonYes");
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", -1), 7);
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignScore", 0), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Level 7 of map B is that map's frontier too, but the kept battle is map A's.
    inventory().campaignIslandNo = 1;
    h.LoadScene("SingleMain");
    h.Step();
    // A fresh battle with no countdown. It must also leave the kept one intact, since the switch
    // back to island 0 below still finds it.
    EXPECT_EQ(gm().score, 0);
    EXPECT_FALSE(gm().isGamePaused);

    inventory().campaignIslandNo = 0;
    h.LoadScene("SingleMain");
    h.Step();
    EXPECT_EQ(gm().score, 1);
    EXPECT_TRUE(gm().isGamePaused);
    h.RunFor(0.6);
    // The slider text counts the enemies left: with one killed, 2 remain of a target of 3.
    EXPECT_EQ(TextOf(manager().campSliderText), "2");
    h.RunFor(2.5);
    // 0.6 + 2.5 = 3.1 s, just past the 3 s countdown.
    EXPECT_FALSE(gm().isGamePaused);
    // Unlike the endless battle's StateReturn, the kept level is still stored after resuming.
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", -1), 7);
    inventory().campaignMode = false;
}

} // namespace

// The clicks a step of the end screens made.
class EndScreenSoundsTest : public EndScreensFixture {
  protected:
    // Counts and then clears, so each call covers what happened since the one before. A bare call
    // throws away earlier sounds before the press under test.
    int Clicks() {
        int n = 0;
        for (const auto& e : recorder.events())
            if (e.clip == SoundController::instance()->buttonClick->name()) ++n;
        recorder.Clear();
        return n;
    }
    // Bound while the fixture is constructed, so the current audio and its recorder have to exist
    // by then.
    engine::RecordingOutput& recorder = *engine::Audio::Current()->recorder();
};

TEST_F(EndScreenSoundsTest, TheDiamondsPopupClicksOpenAndItsCrossGivesTheCountdownBack) {
    OpenWithWave();
    KillOneAndWaitForTheNextWave();
    Disarm();
    // Empties the wallet, so that the first price of 250 already brings up the diamonds popup.
    Wallet::TrySpendCoins(Wallet::Coins());
    Die();
    // The 2 s fall and about 0.6 s of the countdown, so the slider is already moving when the
    // popup opens.
    h.RunFor(2.6);
    ASSERT_TRUE(Shown(gm().continueScreen));
    Clicks();
    h.Press("EndScreens/ContinueScreen/Board/ButtonPayCoin");
    ASSERT_TRUE(Shown(ui().diamonds4CoinsPopup));
    h.Step();
    EXPECT_EQ(Clicks(), 1);
    const float left = gm().continueSlider->value();
    // Long enough to show: of roughly 2.4 s left, a countdown that ran on would keep about 0.4 s.
    h.RunFor(2.0);
    h.Press("OverlayScreens/Diamonds4CoinsPopup/Board/ButtonCross");
    h.Step();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Shown(ui().diamonds4CoinsPopup));
    ASSERT_TRUE(Shown(gm().continueScreen));
    // The countdown stood still behind the popup (a frame or two runs after the cross).
    EXPECT_NEAR(gm().continueSlider->value(), left, 0.05f);
    h.RunFor(0.5);
    EXPECT_LT(gm().continueSlider->value(), left) << "and runs on";

    h.Press("EndScreens/ContinueScreen/Board/ButtonNoThanks");
    // Declining by hand leads to the double-coins offer, whereas a countdown that runs out skips
    // it.
    ASSERT_TRUE(Shown(gm().x2CoinsScreen));
    Clicks();
    h.Press("EndScreens/X2CoinsScreen/Board/ButtonNo");
    h.Step();
    EXPECT_TRUE(Shown(gm().gameoverScreen));
    // The screen changes, yet this button must make no click, unlike the popup's cross.
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EndScreenSoundsTest, TheCampaignVictorysNoThanksIsSilent) {
    OpenCampaign(0, 1);
    KillOneAndWaitForTheNextWave();
    ASSERT_TRUE(Shown(manager().campVictoryX2CoinsScreen));
    // Drops the sounds of the battle so far, so that the count after the press is about the button
    // alone.
    Clicks();
    h.Press("EndScreens/CampVictoryX2CoinsScreen/Board/ButtonNo");
    h.Step();
    EXPECT_TRUE(Shown(manager().campVictoryScreen));
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(EndScreensFixture, TheCampaignVictoryVideoDoublesTheCoinsThroughItsIslandsManager) {
    constexpr int kIsland = 1;
    constexpr int kLevel = 1;
    OpenCampaign(kIsland, kLevel);
    // One short of the target, so the next kill wins the level whatever number of enemies it asks
    // for.
    gm().score = LevelEnemyCounts::Target(kIsland, kLevel) - 1;
    ASSERT_FALSE(LiveEnemies().empty());
    KillOneAndWaitForTheNextWave();
    // Looked up by island, so the screens checked are those of the manager that ran this level.
    CampaignManager& mine = *CampaignManager::ForIsland(kIsland);
    ASSERT_TRUE(Shown(mine.campVictoryX2CoinsScreen));
    const int earned = gm().coinsEarned;
    ASSERT_GT(earned, 0);
    // Read while the offer is still up. The press must add the earned coins once: 120 in the
    // wallet and 30 earned make 150.
    const int coins = Wallet::Coins();
    h.Press("EndScreens/CampVictoryX2CoinsScreen/Board/ButtonYes");
    h.Step(3);
    EXPECT_EQ(Wallet::Coins(), coins + earned);
    EXPECT_EQ(AnalyticsLines({"X2Coins_Campaign_RV"}), 1);
    EXPECT_FALSE(Shown(mine.campVictoryX2CoinsScreen));
    EXPECT_TRUE(Shown(mine.campVictoryScreen));
    // Island B's manager passed the level: its progress moved, island A's did not.
    EXPECT_EQ(SettingsStore::GetInt("CampaignUnlockedLevel", 1), kLevel + 1);
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 1);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, NoGiftIsLeftFloatingOverTheVictoryScreens) {
    OpenCampaign(0, 1);
    h.RunFor(10.2);
    // Without a gift in the air the check after the victory would pass with nothing to clear away.
    ASSERT_FALSE(engine::FindObjectsOfType<PotionTimer>().empty()) << "a gift came";
    KillOneAndWaitForTheNextWave();
    ASSERT_TRUE(Shown(manager().campVictoryX2CoinsScreen));
    EXPECT_TRUE(engine::FindObjectsOfType<PotionTimer>().empty());
    EXPECT_TRUE(gm().player->transform().Find("head/helmet")) << "the worn helmet stays";
    inventory().campaignMode = false;
}
