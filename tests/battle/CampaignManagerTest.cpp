/*
 * Checks the campaign managers: which one acts, how the kills-left display counts, and what
 * passing a level stores, reports and shows. Most tests set the unlocked level, open a campaign
 * battle and call LevelPassed directly, then read SettingsStore and the analytics lines. The last
 * two leave the level rules and check time: how long a battle counts as played, and how the death
 * sequence stands still during a pause.
 */
#include "EndScreensFixture.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <ostream>
#include <string>

using engine::GameObject;

namespace {

TEST_F(EndScreensFixture, OnlyTheManagerOfTheIslandPlayedActs) {
    OpenCampaign(1, 5);
    // The scene holds a manager for each of the three islands at once, so they must tell by the
    // island played which of them may act.
    EXPECT_FALSE(CampaignManager::ForIsland(0)->Acting());
    EXPECT_TRUE(CampaignManager::ForIsland(1)->Acting());
    EXPECT_FALSE(CampaignManager::ForIsland(2)->Acting());
    EXPECT_EQ(manager().Target(), 10);
    EXPECT_FLOAT_EQ(manager().campSlider->maxValue, 10.0f);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, KillsLeftGoBelowZeroWhenAWaveOvershootsTheTarget) {
    OpenCampaign(1, 18);
    // The target here is 22, so 21 kills leave 1 and 24 leave -2. The text goes below zero while
    // the slider stops at its maximum.
    manager().ChangeSliderValue(21);
    EXPECT_EQ(TextOf(manager().campSliderText), "1");
    manager().ChangeSliderValue(24);
    EXPECT_EQ(TextOf(manager().campSliderText), "-2");
    EXPECT_FLOAT_EQ(manager().campSlider->value(), manager().campSlider->maxValue);
    inventory().campaignMode = false;
}

// Level 11 of map A: each wave is one flying creature at once and a second one a second later,
// both seen in the battle.
TEST_F(EndScreensFixture, MapALevel11SendsASecondBatOneSecondLater) {
    engine::PlayerPrefs::SetInt("vis_bat", 1); // no new-kind card to hold time
    OpenCampaign(0, 11);
    const auto creatures = [] { return GameObject::FindGameObjectsWithTag("Bat"); };
    ASSERT_EQ(creatures().size(), 1u);
    GameObject* first = creatures().front();
    // The scheduled call can only be asked for through the Behaviour side of the manager. The cast
    // to a reference throws if the manager has no such side, so the test cannot go on with a bad
    // pointer.
    auto& carrier = dynamic_cast<engine::Behaviour&>(manager());
    EXPECT_TRUE(carrier.IsInvoking("InstantiateCampaignEnemyBat"));
    h.RunFor(0.9);
    EXPECT_EQ(creatures().size(), 1u);
    h.RunFor(0.2);
    // Kept in one list, because the search below needs a begin and an end from the same container;
    // two calls would return two separate ones.
    const auto both = creatures();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(std::find(both.begin(), both.end(), first), both.end()) << "the first still flies";
    EXPECT_FALSE(carrier.IsInvoking("InstantiateCampaignEnemyBat"));
    // Other levels send no second bat.
    inventory().campaignLevel = 12;
    // Asks for a wave directly on level 12 to show that the extra bat belongs to level 11 alone.
    manager().InstantiateActiveEnemies(0);
    EXPECT_FALSE(carrier.IsInvoking("InstantiateCampaignEnemyBat"));
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, ReplayBelowTheFrontierRecordsOnlyTheLevelComplete) {
    // The frontier is 9 and level 4 is played, so a win must neither lower nor raise it, nor start
    // the clock of a town. The victory screen and the level_complete line come all the same.
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 9);
    OpenCampaign(0, 4);
    manager().LevelPassed();
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 9);
    EXPECT_FALSE(SettingsStore::HasKey("Campaign_A_Town4StartTime"));
    EXPECT_EQ(AnalyticsLines({"level_complete", "CampaignA_4"}), 1);
    EXPECT_EQ(AnalyticsLines({"level_up"}), 0);
    EXPECT_TRUE(Shown(manager().campVictoryScreen));
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, PassingMapALevel14OnTheFrontierReachesTheFirstMilestone) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 14);
    OpenCampaign(0, 14);
    manager().LevelPassed();
    // Passing the frontier level moves it up by one. Level 15 is the new one, so level_up names
    // 15, while the town's start time is stored under the level just passed, 14.
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_UnlockedLevel", 1), 15);
    EXPECT_EQ(AnalyticsLines({"level_up", "CampaignA_15"}), 1);
    EXPECT_EQ(AnalyticsLines({"level_up", "\"MapA\":15"}), 1);
    EXPECT_EQ(AnalyticsLines({"c_level_reach_15"}), 1);
    // Only the milestone just reached is reported, not the next one.
    EXPECT_EQ(AnalyticsLines({"c_level_reach_30"}), 0);
    EXPECT_TRUE(SettingsStore::HasKey("Campaign_A_Town14StartTime"));
    inventory().campaignMode = false;
}

struct FogCase {
    int island, level;
    std::string flag; // empty: no flag
    friend std::ostream& operator<<(std::ostream& os, const FogCase& c) {
        return os << "island " << c.island << " level " << c.level;
    }
};

class FogFlags : public EndScreensFixture, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogFlags, EveryFifthTownOfMapsBAndCStoresItsFogFlag) {
    const FogCase c = GetParam();
    // Both frontiers are set to the level played, so the win is on the frontier whichever island
    // the case uses.
    SettingsStore::SetInt("CampaignUnlockedLevel", c.level);
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", c.level);
    OpenCampaign(c.island, c.level);
    manager().LevelPassed();
    // Map A has its own key prefix, while maps B and C share one and run on in the same level
    // numbers.
    const std::string town = (c.island == 0 ? "Campaign_A_Town" : "CampaignTown") +
                             std::to_string(c.level) + "StartTime";
    EXPECT_TRUE(SettingsStore::HasKey(town));
    // Goes through all twelve flags, so that a wrong flag set beside the right one fails too. The
    // flag number is the level divided by five: 5 gives 1, 35 gives 7, 60 gives 12. Level 6 and
    // map A set none.
    for (int n = 1; n <= 12; ++n) {
        const std::string flag = "CampaignFogUnlockScreen" + std::to_string(n);
        EXPECT_EQ(SettingsStore::GetInt(flag, 0), flag == c.flag ? 1 : 0) << flag;
    }
    inventory().campaignMode = false;
}

INSTANTIATE_TEST_SUITE_P(Towns, FogFlags,
                         ::testing::Values(FogCase{1, 5, "CampaignFogUnlockScreen1"},
                                           FogCase{2, 35, "CampaignFogUnlockScreen7"},
                                           FogCase{2, 60, "CampaignFogUnlockScreen12"},
                                           FogCase{1, 6, ""}, FogCase{0, 5, ""}));

TEST_F(EndScreensFixture, VictoryCountsItsPlayTimeAndTheExitOnlyTheRest) {
    OpenCampaign(0, 1);
    Disarm();
    // Despite its name the value grows by seconds: 65 s of play add 65. Comparing with the value
    // before keeps the test independent of what was stored.
    const int hours = SettingsStore::GetInt("HoursPlayed", 0);
    // A pause does not count.
    engine::Time::SetTimeScale(0.0f);
    h.RunFor(30.0);
    engine::Time::SetTimeScale(1.0f);
    h.RunFor(65.0);
    manager().LevelPassed();
    EXPECT_EQ(SettingsStore::GetInt("HoursPlayed", 0) - hours, 65);
    EXPECT_EQ(TextOf(manager().timePlayedText), "Time played: 00:01:05");
    h.RunFor(10.0);
    ui().ButtonVictoryScreenBack2Map();
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
    // The exit adds only the 10 s since the victory, giving 75. Counting the whole battle again
    // would give 140.
    EXPECT_EQ(SettingsStore::GetInt("HoursPlayed", 0) - hours, 75);
    inventory().campaignMode = false;
}

TEST_F(EndScreensFixture, DeathSequenceAndCountdownStandStillWhilePaused) {
    OpenWithWave();
    Disarm();
    Die();
    h.RunFor(1.0);
    ui().ButtonPause();
    // Only 1 s of the death sequence has run, and ten paused seconds must not finish it. The 1.1 s
    // after resuming bring the continue screen.
    h.RunFor(10.0);
    EXPECT_FALSE(Shown(gm().continueScreen));
    ui().ButtonPauseScreenResume();
    h.RunFor(1.1);
    ASSERT_TRUE(Shown(gm().continueScreen));
    ui().ButtonPause();
    // The countdown of the continue screen is held in the same way. It runs out only after the
    // resume, when 3.1 s bring the game-over screen.
    h.RunFor(10.0);
    EXPECT_TRUE(Shown(gm().continueScreen));
    EXPECT_FALSE(Shown(gm().gameoverScreen));
    ui().ButtonPauseScreenResume();
    h.RunFor(3.1);
    EXPECT_TRUE(Shown(gm().gameoverScreen));
}

} // namespace
