/*
 * Exercises the island screen, where a player picks a campaign map: which maps are open, the bow
 * given as a gift, the loading cover and the ways home. Progress is written to the settings before
 * the screen is entered, because the tests expect locks and gift to follow from what is stored at
 * entry. A map button hands its island number to the shared inventory controller, which the map
 * and its battles then use to find their way back. Scene loads take several frames, so tests step
 * the game until the expected scene is active.
 */
#include "menus/CampaignFixture.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "menus/campaign/UICampaignIsland.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "services/AdController.hpp"
#include "services/MaxController.hpp"

#include <algorithm>

namespace {

class CampaignIslandTest : public menus_test::CampaignFixture {
  protected:
    // Needs both a button that cannot be pressed and a lock image below it. A missing button is
    // therefore not reported as locked.
    bool Locked(const char* map) const {
        return !Interactable(std::string("Canvas/Button") + map) &&
               h.Find(std::string("Canvas/Button") + map + "/LockImage") != nullptr;
    }
    static InventoryController& inventory() { return *InventoryController::instance(); }
    // Looks at the scene before each step and once more at the end, so it returns at once if the
    // scene is already active and still counts a change on the last frame.
    bool RunUntilScene(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames && h.activeScene() != name; ++i)
            h.Step();
        return h.activeScene() == name;
    }
    // Asks the ad network for the banner of the controller's ad unit; a banner that was never
    // created counts as hidden.
    static bool BannerShown() {
        const auto* banner =
            engine::AdNetwork::Get().banner(MaxController::instance()->bannerAdUnitId);
        return banner && banner->visible;
    }
};

TEST_F(CampaignIslandTest, MapsOpenByProgressAndTheChukonuIsGivenOnce) {
    // One state of progress and what the screen must show for it. Maps B and C share a single
    // level counter, while map A has its own.
    struct Row {
        int mapA;
        bool chestKey;
        int mapsBC;
        bool bOpen, cOpen, gift;
    };
    // Map B opens at map A level 31, not 30, and that also brings the gift. The mere presence of
    // CRActive opens it too, even with the value 0, but without a gift. Map C depends on the
    // shared counter alone, so the last row has C open and B locked.
    for (const Row& row :
         {Row{30, false, 1, false, false, false}, Row{31, false, 1, true, false, true},
          Row{1, true, 1, true, false, false}, Row{1, false, 31, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "map A " << row.mapA << ", maps B/C " << row.mapsBC);
        SettingsStore::SetInt("Campaign_A_UnlockedLevel", row.mapA);
        SettingsStore::SetInt("CampaignUnlockedLevel", row.mapsBC);
        // Cleared for each row, or the gift given in the second row could hide a wrong result in a
        // later one.
        SettingsStore::DeleteKey("ChukonuRewarded");
        if (row.chestKey)
            SettingsStore::SetInt("CRActive", 0);
        else
            SettingsStore::DeleteKey("CRActive");
        Open("CampaignIsland");
        EXPECT_TRUE(Interactable("Canvas/ButtonA"));
        EXPECT_EQ(Locked("B"), !row.bOpen);
        EXPECT_EQ(Locked("C"), !row.cOpen);
        EXPECT_EQ(Shown("Canvas/ChukonuRewardedScreen"), row.gift);
        EXPECT_EQ(SettingsStore::GetInt("ChukonuRewarded", 0), row.gift ? 1 : 0);
    }
}

TEST_F(CampaignIslandTest, TheGiftMakesTheChukonuCurrentForTwoHoursFromEntry) {
    // The first entry has no progress and starts the game; the gift is expected only on the second
    // entry, after the level is raised.
    Open("CampaignIsland");
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 31);
    Reopen("CampaignIsland");
    ASSERT_TRUE(Shown("Canvas/ChukonuRewardedScreen"));
    const auto& owned = inventory().ownedBows;
    EXPECT_NE(std::find(owned.begin(), owned.end(), BowType::Chukonu), owned.end());
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);
    // The test's device clock stands at 9:00 on 7 March 2024, and the stored parts carry no
    // leading zeros.
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "2024,3,7,9,0,0");
    h.Press("Canvas/ChukonuRewardedScreen/Panel/ButtonOk");
    EXPECT_FALSE(Shown("Canvas/ChukonuRewardedScreen"));

    // A second entry an hour later: B still open, no gift, the bow's period unchanged.
    deviceNow += std::chrono::hours{1};
    Reopen("CampaignIsland");
    EXPECT_FALSE(Locked("B"));
    EXPECT_FALSE(Shown("Canvas/ChukonuRewardedScreen"));
    // The clock now reads 10:00, so an unchanged 9:00 shows that the second entry did not renew
    // the period.
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "2024,3,7,9,0,0");
}

TEST_F(CampaignIslandTest, AMapLoadsBehindTheCoverAndOtherTapsWait) {
    Open("CampaignIsland");
    h.Press("Canvas/ButtonA");
    ASSERT_TRUE(Shown("Canvas/LoadingScreen"));
    EXPECT_EQ(inventory().campaignIslandNo, 0);
    EXPECT_EQ(TextAt("Canvas/LoadingScreen/LoadingText"), "LOADING");
    // Map B is open, yet a second tap while the load runs changes nothing.
    SettingsStore::SetInt("CRActive", 0);
    // The button was locked at entry, so it is enabled by hand and its handler invoked directly.
    // The click thus reaches the screen's code whatever covers the button, and an island number of
    // 1 would show that it was accepted.
    h.Find("Canvas/ButtonB")->GetComponent<engine::Button>()->interactable = true;
    h.Find("Canvas/ButtonB")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(inventory().campaignIslandNo, 0);
    for (int i = 0; i < 240 && h.activeScene() == "CampaignIsland"; ++i)
        h.Step();
    EXPECT_EQ(h.activeScene(), "CampaignMapA");
}

TEST_F(CampaignIslandTest, TheBackKeyGoesHome) {
    Open("CampaignIsland");
    BackKey();
    h.Step();
    EXPECT_EQ(h.activeScene(), "MainMenu");
}

// Each map button hands its island number on; a battle started on that map goes back to it.
TEST_F(CampaignIslandTest, EachMapButtonHandsItsIslandToTheMapAndItsBattles) {
    SettingsStore::SetInt("CRActive", 0);
    SettingsStore::SetInt("CampaignUnlockedLevel", 31);
    // Town 5 is already won, and a tap on waiting coins would collect them instead of offering the
    // replay.
    StartTimer("CampaignTown", 5, 0, 21600.0f); // no coins waiting on the replayed town
    const struct {
        const char* button;
        int island;
        const char* map;
        int town; // the frontier, or a won town replayed
    } rows[] = {
        {"A", 0, "CampaignMapA", 1}, {"B", 1, "CampaignMapB", 5}, {"C", 2, "CampaignMapC", 31}};
    Open("CampaignIsland");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.map);
        // Every row ends on a campaign map, so the next one has to return to the island first.
        if (h.activeScene() != "CampaignIsland") Reopen("CampaignIsland");
        h.Press(std::string("Canvas/Button") + row.button);
        EXPECT_EQ(inventory().campaignIslandNo, row.island);
        ASSERT_TRUE(RunUntilScene(row.map));
        // Checked again after the load, since the map must keep the number that the button handed
        // on.
        EXPECT_EQ(inventory().campaignIslandNo, row.island);
        h.Step();
        h.Press(Town(row.town));
        // Only the won town on map B asks before it fights; the two frontier towns start their
        // battle straight from the tap.
        if (Shown("Canvas/FightAgainPopup")) h.Press("Canvas/FightAgainPopup/Panel/ButtonYes");
        ASSERT_TRUE(RunUntilScene("SingleMain")) << h.activeScene();
        EXPECT_EQ(inventory().campaignIslandNo, row.island);
        EXPECT_EQ(inventory().campaignLevel, row.town);
        h.Step(2);
        BackKey();
        // The frontier keeps its battle for later; a replay only warns that it is lost.
        h.Press(Shown("OverlayScreens/CampBack2MapScreen")
                    ? "OverlayScreens/CampBack2MapScreen/Board/ButtonYes"
                    : "OverlayScreens/CampFightAgainProgressLostScreen/Board/ButtonYes");
        EXPECT_TRUE(RunUntilScene(row.map)) << "back from the battle on " << h.activeScene();
    }
}

TEST_F(CampaignIslandTest, TheHomeButtonAndTheBackKeyGoHomeAndAskForTheBanner) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "home button");
        Open("CampaignIsland");
        // Hidden first, so that a visible banner afterwards can only come from the way home.
        AdController::instance()->BannerHide();
        ASSERT_FALSE(BannerShown());
        if (key)
            BackKey();
        else
            h.Press("Canvas/ButtonHome");
        h.Step();
        EXPECT_EQ(h.activeScene(), "MainMenu");
        EXPECT_TRUE(BannerShown());
        h.Restart();
    }
}

// The localized word, then one more dot every half second, in a cycle of four, for as long
// as the map takes to load.
TEST_F(CampaignIslandTest, TheLoadingTextStepsEveryHalfSecond) {
    Open("CampaignIsland");
    h.Press("Canvas/ButtonA");
    const std::string text = "Canvas/LoadingScreen/LoadingText";
    ASSERT_TRUE(Shown(text));
    // A slow device: the map is held back until the test lets it in.
    std::shared_ptr<engine::AsyncOperation> load;
    for (UICampaignIsland* island : engine::FindObjectsOfType<UICampaignIsland>())
        load = island->async;
    // The operation is reached through the screen object and must exist before its activation can
    // be held back.
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    // Steps back by the last frame's length, so that the half seconds are counted from the start
    // of that frame.
    const double shownAt = engine::Time::timeAsDouble() - engine::Time::deltaTime();
    const char* steps[] = {"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // For the first step this stops at the first frame from 0.46 seconds on, and the loop
        // below at the first from 0.52. Frames must be shorter than 0.04 seconds, or the first
        // check would land past the change.
        while (engine::Time::timeAsDouble() - shownAt < 0.5 * (i + 1) - 0.04)
            h.Step();
        EXPECT_EQ(TextAt(text), steps[i]) << "just before the step";
        while (engine::Time::timeAsDouble() - shownAt < 0.5 * (i + 1) + 0.02)
            h.Step();
        EXPECT_EQ(TextAt(text), steps[i + 1]) << "just after the step";
    }
    // Without this the held map would never become active and the wait below would run out.
    load->allowSceneActivation = true;
    ASSERT_TRUE(RunUntilScene("CampaignMapA"));
}

TEST_F(CampaignIslandTest, AChukonuAlreadyOwnedIsWornAndItsTwoHoursStartAgain) {
    Open("CampaignIsland");
    inventory().BowBought(BowType::Bow1);
    inventory().BowBought(BowType::Chukonu);
    SettingsStore::SetString("ChukonuStartTime", "2024,3,7,8,30,0");
    // Bow1 is put back on and the start time set to 8:30, so that both effects of the gift can be
    // seen: the Chukonu becomes current and its start moves to 9:00.
    inventory().SetCurrentBow(BowType::Bow1);
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 31);
    Reopen("CampaignIsland");
    ASSERT_TRUE(Shown("Canvas/ChukonuRewardedScreen"));
    EXPECT_TRUE(inventory().Owns(BowType::Chukonu));
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "2024,3,7,9,0,0");
    EXPECT_EQ(SettingsStore::GetInt("ChukonuRewarded"), 1);
}

} // namespace
