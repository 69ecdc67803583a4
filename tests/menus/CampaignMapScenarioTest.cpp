/*
 * Follows the towns of the three campaign maps through their life: locked, frontier, won, and then
 * earning coins on a timer. Tests store progress and timers, open a map, move the test's device
 * clock and check bubbles, countdowns, popups and the wallet. The clock stands still otherwise, so
 * elapsed time is exact to the second even while frames run. Maps B and C share one set of keys
 * and one level counter, with map C beginning at level 31. Automatic collection is booked on entry
 * but paid only through a popup that comes a little later.
 */
#include "menus/CampaignFixture.hpp"

#include "core/InventoryController.hpp"
#include "core/Wallet.hpp"
#include "menus/campaign/UICampaignMapA.hpp"
#include "menus/campaign/UICampaignMapB.hpp"
#include "menus/campaign/UICampaignMapC.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/ScrollRect.hpp"

#include "services/AdController.hpp"
#include <fstream>
#include <sstream>

using engine::Config;
using namespace std::chrono;

namespace {

// Prefixes of the timer keys; the town number and a suffix follow, as in
// Campaign_A_Town1StartTime.
constexpr const char* kTownsA = "Campaign_A_Town";
constexpr const char* kTownsBC = "CampaignTown";
constexpr const char* kCatchUp = "Canvas/AutoColCoinsPopup";
constexpr const char* kFightAgain = "Canvas/FightAgainPopup";

class CampaignMapTest : public menus_test::CampaignFixture {
  protected:
    void Configure() override {
        // The base configuration runs first, so that it cannot overwrite the value set here.
        CampaignFixture::Configure();
        Config::Set("ads.reward_after_seconds", "0");
    }
    static InventoryController& inventory() { return *InventoryController::instance(); }
    bool BubbleShown(int town) const { return Shown(TownPart(town, "Coin")); }
    bool TimerShown(int town) const { return Shown(TownPart(town, "Slider")); }
    std::string Countdown(int town) const {
        return TextAt(TownPart(town, "Slider") + "/TimerText");
    }
    // Call it only once the bubble is known to show: a missing text reads as a placeholder, which
    // std::stoi answers with an exception.
    int BubbleCoins(int town) const { return std::stoi(TextAt(TownPart(town, "Coin") + "/Text")); }
};

TEST_F(CampaignMapTest, TownsAreLaidOutByProgressWithTheirBadges) {
    // The level counter names the frontier: 5 means towns 1 to 4 are won, 5 can be fought and
    // later ones are locked.
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 5);
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel2", 1);
    // Town 9 is not won yet, so its magnet must stay hidden although automatic collection is
    // stored for it.
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel9", 1);
    // Fresh six-hour timers keep coins from waiting, so each won town shows its slider and not a
    // bubble.
    for (int town = 1; town < 5; ++town)
        StartTimer(kTownsA, town, 0, 21600.0f);
    Open("CampaignMapA");
    for (int town = 1; town <= 9; ++town) {
        SCOPED_TRACE(town);
        EXPECT_EQ(Interactable(Town(town)), town <= 5);
        EXPECT_EQ(TimerShown(town), town < 5);
        EXPECT_EQ(Shown(TownPart(town, "NextTownImage")), town == 5);
        EXPECT_EQ(Shown(TownPart(town, "MagnetImage")), town == 2);
    }
    EXPECT_EQ(TextAt(Town(10) + "/Badge/Text"), "x4");
    EXPECT_EQ(Countdown(1), "06:00:00");
}

TEST_F(CampaignMapTest, MapCStartsAtLevel31AndMapBShowsEveryTownWonOnceFinished) {
    // The one value does two things: it makes town 31 the frontier of map C and leaves all thirty
    // towns of map B won.
    SettingsStore::SetInt("CampaignUnlockedLevel", 31);
    Open("CampaignMapC");
    EXPECT_TRUE(Shown(TownPart(31, "NextTownImage")));
    EXPECT_TRUE(Interactable(Town(31)));
    EXPECT_FALSE(Interactable(Town(32)));
    EXPECT_EQ(TextAt(Town(31) + "/Badge/Text"), "x50");

    Reopen("CampaignMapB");
    for (int town = 1; town <= 30; ++town) {
        // No timers were stored for these towns, so either sign of a won town is accepted, a
        // running slider or a coin bubble.
        EXPECT_TRUE(h.Find(TownPart(town, "Slider")) || h.Find(TownPart(town, "Coin"))) << town;
        EXPECT_FALSE(Shown(TownPart(town, "NextTownImage"))) << town;
    }
}

TEST_F(CampaignMapTest, TheFrontierTownStartsItsLevelAndLevelOneOfMapAOpensTheTutorial) {
    Open("CampaignMapA");
    // Unfinished, this setting sends the first level of map A to the tutorial instead of the
    // battle scene.
    SettingsStore::SetInt("TutorialFinished", 0);
    h.Press(Town(1));
    h.Step();
    EXPECT_EQ(h.activeScene(), "Tutorial");
    EXPECT_TRUE(inventory().campaignMode);
    EXPECT_EQ(inventory().campaignIslandNo, 0);
    EXPECT_EQ(inventory().campaignLevel, 1);
    // Starting a level turns campaign mode on, and the test leaves without playing it out, so the
    // flag is cleared by hand.
    inventory().campaignMode = false;

    SettingsStore::SetInt("TutorialFinished", 1);
    SettingsStore::SetInt("CampaignUnlockedLevel", 4);
    Reopen("CampaignMapB");
    h.Press(Town(4));
    h.Step();
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_EQ(inventory().campaignIslandNo, 1);
    EXPECT_EQ(inventory().campaignLevel, 4);
    inventory().campaignMode = false;
}

TEST_F(CampaignMapTest, AWonTownOffersAReplayAndSellsAutoCollectForTwentyFiveDiamonds) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 4);
    for (int town = 1; town < 4; ++town)
        StartTimer(kTownsA, town, 0, 21600.0f);
    // 49 diamonds pay for one purchase of 25 and leave 24, one short of a second.
    Wallet::AddDiamonds(49);
    Open("CampaignMapA");
    h.Press(Town(2));
    ASSERT_TRUE(Shown(kFightAgain));
    EXPECT_TRUE(Shown(std::string(kFightAgain) + "/Panel/AutoCollectButton"));
    EXPECT_FALSE(Shown(std::string(kFightAgain) + "/Panel/AutoCollectTick"));

    h.Press(std::string(kFightAgain) + "/Panel/AutoCollectButton");
    EXPECT_EQ(Wallet::Diamonds(), 24);
    EXPECT_EQ(TextAt("Canvas/Diamonds/Text"), "24");
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_AutoCollectLevel2", 0), 1);
    EXPECT_TRUE(Shown(std::string(kFightAgain) + "/Panel/AutoCollectTick"));
    // The magnet appears on the map at once, without the scene being entered again.
    EXPECT_TRUE(Shown(TownPart(2, "MagnetImage")));

    // Town 3 with 24 diamonds: nothing is bought.
    BackKey();
    EXPECT_FALSE(Shown(kFightAgain));
    h.Press(Town(3));
    h.Press(std::string(kFightAgain) + "/Panel/AutoCollectButton");
    // The refused purchase costs nothing and stores nothing, and the popup still offers the replay
    // used below.
    EXPECT_EQ(Wallet::Diamonds(), 24);
    EXPECT_EQ(SettingsStore::GetInt("Campaign_A_AutoCollectLevel3", 0), 0);

    h.Press(std::string(kFightAgain) + "/Panel/ButtonYes");
    h.Step();
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_EQ(inventory().campaignLevel, 3);
    inventory().campaignMode = false;
}

TEST_F(CampaignMapTest, ATownPaysAfterItsIntervalAndStartsAgainWhenCollected) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 2);
    StartTimer(kTownsA, 1, 0, 14400.0f);
    Open("CampaignMapA");
    EXPECT_EQ(Countdown(1), "04:00:00");
    // Leaves 3725 seconds of the four hours, which is one hour, two minutes and five seconds.
    deviceNow += seconds{14400 - 3725};
    h.Step();
    EXPECT_EQ(Countdown(1), "01:02:05");
    EXPECT_FALSE(BubbleShown(1));

    // Brings the elapsed time to exactly the interval, which is enough for a bubble.
    deviceNow += seconds{3725};
    h.Step();
    ASSERT_TRUE(BubbleShown(1));
    EXPECT_FALSE(TimerShown(1));
    // Read before the tap, because collecting hides the bubble and its text with it.
    const int coins = BubbleCoins(1);
    EXPECT_TRUE(coins == 50 || coins == 100 || coins == 200) << coins;

    // The tap collects: no replay popup, a new period from now.
    h.Press(Town(1));
    EXPECT_FALSE(Shown(kFightAgain));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(TextAt("Canvas/Coins/Text"), std::to_string(coins));
    EXPECT_FALSE(BubbleShown(1));
    EXPECT_TRUE(TimerShown(1));
    EXPECT_EQ(SecondsSinceStart(kTownsA, 1), 0);
    // The next period is not fixed but one of four, six or eight hours, so the countdown is
    // checked against the interval that was stored.
    const float interval = SettingsStore::GetFloat("Campaign_A_Town1TimeInterval", 0.0f);
    EXPECT_TRUE(interval == 14400.0f || interval == 21600.0f || interval == 28800.0f);
    h.Step();
    EXPECT_EQ(Countdown(1), TownTimerRules::Countdown(interval));

    // Tapped again while it runs: the replay popup.
    h.Press(Town(1));
    EXPECT_TRUE(Shown(kFightAgain));
}

TEST_F(CampaignMapTest, AutoCollectPaysALongAbsenceThroughThePopupAndKeepsItUntilPaid) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 3);
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel1", 1);
    // 72000 seconds are three whole periods of 21600 and 7200 left over, so three payments are due
    // and two hours carry into the running period.
    StartTimer(kTownsA, 1, 72000, 21600.0f);
    // Town 2 has no automatic collection and is only 100 seconds into its period, so it adds
    // nothing to the popup.
    StartTimer(kTownsA, 2, 100, 21600.0f);
    Open("CampaignMapA");
    // Booked at once: two more whole periods after the first, two hours carried over.
    EXPECT_EQ(SecondsSinceStart(kTownsA, 1), 7200);
    EXPECT_FALSE(BubbleShown(1));
    EXPECT_FALSE(Shown(kCatchUp));

    // Leaving the map before the popup comes loses nothing, and pays nothing twice.
    h.Press("Canvas/ButtonHome");
    h.Step();
    ASSERT_EQ(h.activeScene(), "CampaignIsland");
    Reopen("CampaignMapA");
    // The start was already moved forward at the first entry; a second booking of the same periods
    // would show up here or in the sum below.
    EXPECT_EQ(SecondsSinceStart(kTownsA, 1), 7200);
    h.RunFor(1.5);
    ASSERT_TRUE(Shown(kCatchUp));
    // Three periods of six hours at 100 coins each.
    EXPECT_EQ(TextAt(std::string(kCatchUp) + "/Panel/Text"),
              "While you were away, your towns collected 300 coins!");
    h.Press(std::string(kCatchUp) + "/Panel/ButtonOK");
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_FALSE(Shown(kCatchUp));
    // A further visit past the popup's delay shows that the paid amount was cleared and does not
    // come back.
    Reopen("CampaignMapA");
    h.RunFor(1.6);
    EXPECT_FALSE(Shown(kCatchUp));
    EXPECT_EQ(Wallet::Coins(), 300);
}

TEST_F(CampaignMapTest, TheVideoDoublesTheCatchUpOnMapB) {
    SettingsStore::SetInt("CampaignUnlockedLevel", 3);
    SettingsStore::SetInt("CampaignAutoCollectLevel1", 1);
    SettingsStore::SetInt("CampaignAutoCollectLevel2", 1);
    // 30000 seconds cover one period of 28800 with 1200 left over, while the 10000 of town 2 fall
    // short of its 21600. Only town 1 pays, and only its start moves.
    StartTimer(kTownsBC, 1, 30000, 28800.0f);
    StartTimer(kTownsBC, 2, 10000, 21600.0f);
    Open("CampaignMapB");
    // A video must be ready before the popup comes, since the button pressed below depends on one.
    ASSERT_TRUE(WaitFor([] {
        AdController* ads = AdController::instance();
        return ads && ads->IsRewardedReady();
    }));
    h.RunFor(1.5);
    ASSERT_TRUE(Shown(kCatchUp));
    // The spaces keep a longer number such as 1250 from matching.
    EXPECT_NE(TextAt(std::string(kCatchUp) + "/Panel/Text").find(" 250 "), std::string::npos);
    EXPECT_EQ(SecondsSinceStart(kTownsBC, 1), 1200);
    EXPECT_EQ(SecondsSinceStart(kTownsBC, 2), 10000);
    h.Press(std::string(kCatchUp) + "/Panel/ButtonX2");
    // The popup closes only after the video has run, so the wallet is read once it is gone; it
    // then holds twice 250.
    ASSERT_TRUE(WaitFor([&] { return !Shown(kCatchUp); }));
    EXPECT_EQ(Wallet::Coins(), 500);
}

TEST_F(CampaignMapTest, AnAutoCollectTownPaysLiveOnceAWholeSecondPassesItsInterval) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 2);
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel1", 1);
    StartTimer(kTownsA, 1, 21600, 21600.0f);
    // Elapsed time is now 21600.5 seconds. Its whole seconds only equal the interval, which is not
    // yet enough for an automatic town, though a town collected by hand shows its bubble at that
    // point.
    deviceNow += milliseconds{500};
    Open("CampaignMapA");
    h.RunFor(1.6);
    EXPECT_FALSE(Shown(kCatchUp));
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_FALSE(BubbleShown(1));

    // The second half second makes it 21601 whole seconds, so the town pays and the second beyond
    // the interval carries over into the new period.
    deviceNow += milliseconds{500};
    h.Step();
    const int coins = Wallet::Coins();
    EXPECT_TRUE(coins == 50 || coins == 100 || coins == 200) << coins;
    EXPECT_EQ(SecondsSinceStart(kTownsA, 1), 1);
    EXPECT_FALSE(BubbleShown(1));
    EXPECT_TRUE(TimerShown(1));
}

TEST_F(CampaignMapTest, AnAutoCollectTownWithALostStartTimeStartsANewPeriod) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 2);
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel1", 1);
    // Only the interval is stored, as if the start time had been lost.
    SettingsStore::SetFloat("Campaign_A_Town1TimeInterval", 21600.0f);
    Open("CampaignMapA");
    // A start that cannot be read would give -1, so 0 proves that a new one was written at entry.
    EXPECT_EQ(SecondsSinceStart(kTownsA, 1), 0);
    h.RunFor(1.6);
    EXPECT_FALSE(Shown(kCatchUp));
    EXPECT_EQ(Wallet::Coins(), 0);
    EXPECT_TRUE(TimerShown(1));
}

TEST_F(CampaignMapTest, TheBackKeyClosesPopupsInTurnThenGoesToTheIsland) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 3);
    SettingsStore::SetInt("Campaign_A_AutoCollectLevel1", 1);
    StartTimer(kTownsA, 1, 72000, 21600.0f);
    StartTimer(kTownsA, 2, 0, 21600.0f);
    Open("CampaignMapA");
    h.RunFor(1.5);
    ASSERT_TRUE(Shown(kCatchUp));
    // The fight-again popup opened under the catch-up popup, as a tap before it came would.
    UICampaignMapA::instance()->ButtonLevel(2);
    ASSERT_TRUE(Shown(kFightAgain));
    BackKey();
    EXPECT_FALSE(Shown(kCatchUp));
    // Closing the catch-up popup with the back key pays its coins just as its OK button does.
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_TRUE(Shown(kFightAgain));
    BackKey();
    EXPECT_FALSE(Shown(kFightAgain));
    EXPECT_EQ(h.activeScene(), "CampaignMapA");
    // With no popup left, the same key now leaves the map.
    BackKey();
    EXPECT_EQ(h.activeScene(), "CampaignIsland");
}

TEST_F(CampaignMapTest, TheFightAgainPopupOfAnAutoCollectTownShowsTheTickAndNoBuyButton) {
    SettingsStore::SetInt("CampaignUnlockedLevel", 6);
    SettingsStore::SetInt("CampaignAutoCollectLevel3", 1);
    for (int town = 1; town < 6; ++town)
        StartTimer(kTownsBC, town, 0, 21600.0f);
    Open("CampaignMapB");
    const std::string panel = std::string(kFightAgain) + "/Panel/";
    // The popup is opened for an ordinary town, an automatic one and the ordinary one again, so a
    // tick or buy button left over from the previous town would be noticed.
    for (const int town : {4, 3, 4}) {
        SCOPED_TRACE(town);
        h.Press(Town(town));
        ASSERT_TRUE(Shown(kFightAgain));
        EXPECT_EQ(Shown(panel + "AutoCollectTick"), town == 3);
        EXPECT_EQ(Shown(panel + "AutoCollectButton"), town != 3);
        h.Press(panel + "ButtonNo");
        EXPECT_FALSE(Shown(kFightAgain));
    }
}

TEST_F(CampaignMapTest, MapAOpensScrolledToItsFrontierAndMapBWhereTheSceneHasIt) {
    // Expected scroll positions, from 0 at one end to 1 at the other, for early, middle and late
    // frontiers.
    const struct {
        int progress;
        float position;
    } rows[] = {{3, 0.0f}, {11, 9.0f / 30.0f}, {21, 0.7f}, {27, 1.0f}};
    Open("CampaignMapB");
    // Read before any progress is set, as the position that map B must keep in every row.
    const float sceneOwn = h.Find("Canvas/MapScroll")
                               ->GetComponent<engine::ScrollRect>()
                               ->horizontalNormalizedPosition();
    for (const auto& row : rows) {
        // Each map reads its own counter, so both are set: map A has to follow its value and map B
        // has to ignore its own.
        SettingsStore::SetInt("Campaign_A_UnlockedLevel", row.progress);
        SettingsStore::SetInt("CampaignUnlockedLevel", row.progress);
        Reopen("CampaignMapA");
        const auto* scroll = h.Find("Canvas/MapScroll")->GetComponent<engine::ScrollRect>();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), row.position, 1e-4f) << row.progress;
        Reopen("CampaignMapB");
        // Loading map B replaced the scene, so the scroll view is looked up again rather than
        // taken from map A.
        scroll = h.Find("Canvas/MapScroll")->GetComponent<engine::ScrollRect>();
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), sceneOwn, 1e-4f) << row.progress;
    }
}

// A replay is a battle, never the lesson, even of map A's first level.
TEST_F(CampaignMapTest, FightingLevelOneOfMapAAgainStartsTheBattleNotTheTutorial) {
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 2);
    StartTimer(kTownsA, 1, 0, 21600.0f);
    Open("CampaignMapA");
    // With this value a first fight on this town would open the tutorial, so reaching the battle
    // scene shows that a replay ignores it.
    SettingsStore::SetInt("TutorialFinished", 0);
    h.Press(Town(1));
    ASSERT_TRUE(Shown(kFightAgain));
    h.Press(std::string(kFightAgain) + "/Panel/ButtonYes");
    h.Step();
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_EQ(inventory().campaignLevel, 1);
    EXPECT_EQ(inventory().campaignIslandNo, 0);
    inventory().campaignMode = false;
}

TEST_F(CampaignMapTest, MapCHandsIsland2AndItsLevels31To60ToTheBattle) {
    SettingsStore::SetInt("CampaignUnlockedLevel", 45);
    // Towns 31 to 44 are won, and running timers let a tap on them offer the replay instead of
    // collecting.
    for (int town = 31; town < 45; ++town)
        StartTimer(kTownsBC, town, 0, 21600.0f);
    Open("CampaignMapC");
    EXPECT_TRUE(Interactable(Town(31)));
    EXPECT_FALSE(Interactable(Town(60)));
    EXPECT_EQ(h.Find(Town(30)), nullptr) << "map B's last town is not on map C";
    UICampaignMapC::instance()->ButtonLevel(40); // off screen: the map scrolls there first
    h.Press(std::string(kFightAgain) + "/Panel/ButtonYes");
    h.Step();
    ASSERT_EQ(h.activeScene(), "SingleMain");
    EXPECT_TRUE(inventory().campaignMode);
    EXPECT_EQ(inventory().campaignIslandNo, 2);
    EXPECT_EQ(inventory().campaignLevel, 40);

    Reopen("CampaignMapC");
    // 45 is the frontier, so its level starts directly, with no popup to confirm.
    UICampaignMapC::instance()->ButtonLevel(45);
    h.Step();
    ASSERT_EQ(h.activeScene(), "SingleMain");
    EXPECT_EQ(inventory().campaignIslandNo, 2);
    EXPECT_EQ(inventory().campaignLevel, 45);
    inventory().campaignMode = false;
}

TEST_F(CampaignMapTest, EachMapReportsItsEarningsUnderItsOwnNames) {
    SettingsStore::SetInt("CampaignUnlockedLevel", 31);
    const struct {
        const char* scene;
        const char* prefix;
        int coins, diamonds;
    } rows[] = {{"CampaignMapA", "MapA", 11, 1},
                {"CampaignMapB", "MapB", 22, 2},
                {"CampaignMapC", "MapC", 33, 3}};
    Open("CampaignMapA");
    for (const auto& row : rows) {
        Reopen(row.scene);
        // Takes the first map that has an instance. This relies on a map's instance being gone
        // once its scene is left, otherwise map A would be used for every row.
        CampaignMap* map = UICampaignMapA::instance();
        if (!map) map = UICampaignMapB::instance();
        if (!map) map = UICampaignMapC::instance();
        ASSERT_NE(map, nullptr) << row.scene;
        map->CoinAdd(row.coins);
        map->DiamondAdd(row.diamonds);
    }
    // Read once after all three maps have reported, so entries from every scene must still be in
    // the log.
    std::ifstream in(engine::Analytics::LogFile());
    std::stringstream all;
    all << in.rdbuf();
    const std::string log = all.str();
    for (const auto& row : rows) {
        const std::string p = row.prefix;
        // The whole object is matched, braces included, so for map A the text is {"MapA_Coin":11}
        // and a longer number or another map's name cannot pass.
        EXPECT_NE(log.find("{\"" + p + "_Coin\":" + std::to_string(row.coins) + "}"),
                  std::string::npos)
            << p;
        EXPECT_NE(log.find("{\"" + p + "_Diamond\":" + std::to_string(row.diamonds) + "}"),
                  std::string::npos)
            << p;
    }
    // The reported earnings also reach the wallet: 11, 22 and 33 coins make 66, and 1, 2 and 3
    // diamonds make 6.
    EXPECT_EQ(Wallet::Coins(), 66);
    EXPECT_EQ(Wallet::Diamonds(), 6);
}

} // namespace
