/*
 * Plays the island screen through real scene loads: which map buttons are open, the one-time bow
 * gift, the covered load of a map, and the way back to the menu. Progress is written to
 * SettingsStore and the scene entered afterwards, since the screen works out its buttons and gift
 * on entry.
 */
#include "menus/CampaignFixture.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"

#include <algorithm>

namespace {

class CampaignIslandTest : public menus_test::CampaignFixture {
  protected:
    // Interactable is also false for a path that does not exist, so the LockImage child must be
    // found too.
    bool Locked(const char* map) const {
        return !Interactable(std::string("Canvas/Button") + map) &&
               h.Find(std::string("Canvas/Button") + map + "/LockImage") != nullptr;
    }
    static InventoryController& inventory() { return *InventoryController::instance(); }
};

TEST_F(CampaignIslandTest, MapsOpenByProgressAndTheChukonuIsGivenOnce) {
    struct Row {
        int mapA;
        bool chestKey;
        int mapsBC;
        bool bOpen, cOpen, gift;
    };
    // Level 31 on map A opens B and brings the gift, level 30 does neither. CRActive opens B
    // without a gift although it is stored as 0, so its presence counts, not its value.
    for (const Row& row :
         {Row{30, false, 1, false, false, false}, Row{31, false, 1, true, false, true},
          Row{1, true, 1, true, false, false}, Row{1, false, 31, false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "map A " << row.mapA << ", maps B/C " << row.mapsBC);
        SettingsStore::SetInt("Campaign_A_UnlockedLevel", row.mapA);
        SettingsStore::SetInt("CampaignUnlockedLevel", row.mapsBC);
        // The second row leaves this flag at 1, so each row clears it first.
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
    // Open installs the test clock after h.Start, so progress is raised afterwards and the gift is
    // stamped on the second entry, at 9:00.
    Open("CampaignIsland");
    SettingsStore::SetInt("Campaign_A_UnlockedLevel", 31);
    Reopen("CampaignIsland");
    ASSERT_TRUE(Shown("Canvas/ChukonuRewardedScreen"));
    const auto& owned = inventory().ownedBows;
    EXPECT_NE(std::find(owned.begin(), owned.end(), BowType::Chukonu), owned.end());
    EXPECT_EQ(inventory().currentBow, BowType::Chukonu);
    EXPECT_EQ(SettingsStore::GetString("ChukonuStartTime"), "2024,3,7,9,0,0");
    h.Press("Canvas/ChukonuRewardedScreen/Panel/ButtonOk");
    EXPECT_FALSE(Shown("Canvas/ChukonuRewardedScreen"));

    // A second entry an hour later: B still open, no gift, the bow's period unchanged.
    deviceNow += std::chrono::hours{1};
    Reopen("CampaignIsland");
    EXPECT_FALSE(Locked("B"));
    EXPECT_FALSE(Shown("Canvas/ChukonuRewardedScreen"));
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
    // Forcing the button on and invoking onClick directly skips the lock, so the handler itself
    // has to refuse the tap.
    h.Find("Canvas/ButtonB")->GetComponent<engine::Button>()->interactable = true;
    h.Find("Canvas/ButtonB")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(inventory().campaignIslandNo, 0);
    // The cap turns a stuck load into a failed check instead of an endless loop.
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

} // namespace
