/*
 * Checks what a battle does between loading its scene and its first wave. Tests put values in
 * SettingsStore or the inventory, open the battle through the fixture, then step time and look at
 * the GameManager. Most follow a restored battle: its values are there at once, it stays paused
 * for a 3 s countdown, and only then do the saved arrows and archers come back. The rest cover the
 * background, an expired bow and muted sounds.
 */
#include "BattleFixture.hpp"

#include "battle/BGScript.hpp"
#include "core/SettingsStore.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

using engine::GameObject;

namespace {

// Writes the keys directly, so a restore is tested without relying on Save. StateReturn at 1 makes
// the endless battle restore at all. The maximum health is left out and reads as 0; the saved 70
// still comes back as 70. This must run before Open, since the score is already expected right
// after it.
void StoreEndlessSnapshot() {
    SettingsStore::SetInt("StateReturn", 1);
    SettingsStore::SetInt("StateScore", 40);
    SettingsStore::SetInt("StatePlayerHealth", 70);
    SettingsStore::SetInt("StateCoinsEarned", 120);
    SettingsStore::SetFloat("StateContCnt", 1.0f);
    SettingsStore::SetInt("StateNumOfEnemies", 2);
    SettingsStore::SetInt("StateEnemy0SPI", 3);
    SettingsStore::SetInt("StateEnemy1SPI", 1);
    SettingsStore::SetInt("StateNumOfEnemyArrows", 1);
    SettingsStore::SetFloat("StateEnemyArrow0PosX", 3.0f);
    SettingsStore::SetFloat("StateEnemyArrow0PosY", 2.0f);
    SettingsStore::SetFloat("StateEnemyArrow0VelX", -6.0f);
    SettingsStore::SetFloat("StateEnemyArrow0VelY", 1.0f);
}

TEST_F(BattleFixture, FirstWaveComesOneFrameAfterTheStart) {
    Open();
    EXPECT_TRUE(gm().activeEnemies.empty());
    // Nothing is spawned while the scene opens; the first frame after it brings the wave and
    // schedules the gifts.
    h.Step();
    EXPECT_EQ(LiveEnemies().size(), 1u);
    EXPECT_TRUE(gm().IsInvoking("InstantiateGift"));
}

// Leaving during the countdown saves the battle it restores, not an empty one; play resumes at
// 3 s and the wave takes the saved points first.
TEST_F(BattleFixture, EndlessRestoreReadsTheSnapshotBeforeItsCountdown) {
    StoreEndlessSnapshot();
    Open();
    EXPECT_TRUE(gm().isGamePaused);
    EXPECT_EQ(gm().score, 40);
    EXPECT_EQ(gm().playerHealth, 70);
    EXPECT_EQ(gm().coinsEarned, 120);
    h.RunFor(1.5);
    // The battle is not resumed until the countdown ends.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 0), 1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("EnemyArrow").empty());
    gm().SaveState(); // the overlay saves when the player leaves
    EXPECT_EQ(SettingsStore::GetInt("StateScore", 0), 40);
    // No archer is alive yet, as the last check of this group shows, so these values can come only
    // from the snapshot still waiting to be restored. Saving the live list here would store 0
    // enemies and lose the battle.
    EXPECT_EQ(SettingsStore::GetInt("StateNumOfEnemies", 0), 2);
    EXPECT_EQ(SettingsStore::GetInt("StateEnemy0SPI", 0), 3);
    EXPECT_EQ(SettingsStore::GetInt("StateEnemy1SPI", 0), 1);
    EXPECT_EQ(SettingsStore::GetInt("StateNumOfEnemyArrows", 0), 1);
    EXPECT_TRUE(gm().activeEnemies.empty());

    // 1.5 s and 1.4 s make 2.9 s, still inside the countdown; the next 0.15 s pass the 3 s mark.
    h.RunFor(1.4);
    EXPECT_TRUE(gm().isGamePaused);
    h.RunFor(0.15);
    EXPECT_FALSE(gm().isGamePaused);
    // Cleared only on resuming, so that leaving or stopping earlier keeps the battle. The default
    // 1 makes a missing key fail.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 1), 0);
    // The arrow that was in flight flies on from where it was saved.
    EXPECT_NE(GameObject::Find("enemyArrowState"), nullptr);
    h.Step();
    // Stops the test before the indexing below if the wave is short. Archers take the saved points
    // in order, 3 and then 1.
    ASSERT_GE(gm().activeEnemies.size(), 2u);
    EXPECT_EQ(gm().activeEnemies[0]->GetComponent<EnemyBehaviour>()->spawnPointIndex, 3);
    EXPECT_EQ(gm().activeEnemies[1]->GetComponent<EnemyBehaviour>()->spawnPointIndex, 1);
}

TEST_F(BattleFixture, AQuitDuringTheRestoreCountdownResumesTheBattleNextTime) {
    StoreEndlessSnapshot();
    Open();
    h.RunFor(1.0);
    // The game ends without leaving the battle (a crash, or the window closed).
    h.Restart();
    Open();
    EXPECT_TRUE(gm().isGamePaused);
    EXPECT_EQ(gm().score, 40);
    EXPECT_EQ(gm().playerHealth, 70);
}

TEST_F(BattleFixture, NoFirstWaveNorGiftsWhenTheBattleEndedDuringTheCountdown) {
    StoreEndlessSnapshot();
    Open();
    // The player dies while the battle is still held. The end of the countdown at 3 s must then
    // start neither the wave nor the gifts.
    gm().HeadShotPlayer(PlayerZone("head"));
    ASSERT_TRUE(gm().isGameOver);
    h.RunFor(3.2);
    EXPECT_TRUE(gm().activeEnemies.empty());
    EXPECT_FALSE(gm().IsInvoking("InstantiateGift"));
}

// Kept level, level played and unlocked level are all 12 on island 1, which is what a campaign
// restore asks for. The score is there right after opening, and the countdown runs as in endless
// mode.
TEST_F(BattleFixture, CampaignRestoreLoadsAtOnceOnItsFrontierLevel) {
    SettingsStore::SetInt("StateCampaignIsland", 1);
    SettingsStore::SetInt("StateCampaignLevel", 12);
    SettingsStore::SetInt("CampaignUnlockedLevel", 12);
    SettingsStore::SetInt("StateCampaignScore", 9);
    Open([](InventoryController& inv) {
        inv.campaignMode = true;
        inv.campaignIslandNo = 1;
        inv.campaignLevel = 12;
    });
    EXPECT_EQ(gm().score, 9);
    EXPECT_TRUE(gm().isGamePaused);
    h.RunFor(3.1);
    EXPECT_FALSE(gm().isGamePaused);
    inventory().campaignMode = false;
}

TEST_F(BattleFixture, SavedBattleOfAnotherLevelIsNotRestored) {
    SettingsStore::SetInt("StateCampaignLevel", 12);
    // The level played is the kept one, but the frontier has moved on to 13, which alone is enough
    // to refuse the restore. The battle starts at score 0 without a countdown.
    SettingsStore::SetInt("CampaignUnlockedLevel", 13);
    SettingsStore::SetInt("StateCampaignScore", 9);
    Open([](InventoryController& inv) {
        inv.campaignMode = true;
        inv.campaignIslandNo = 1;
        inv.campaignLevel = 12;
    });
    EXPECT_EQ(gm().score, 0);
    EXPECT_FALSE(gm().isGamePaused);
    inventory().campaignMode = false;
}

TEST_F(BattleFixture, BackgroundFollowsTheIsland) {
    struct Case {
        bool campaign;
        int island;
        const char* sprite;
    };
    for (const Case c : {Case{false, 0, "battle/bg3"}, Case{true, 0, "battle/bg1"},
                         Case{true, 1, "battle/bg2"}, Case{true, 2, "battle/bg3"}}) {
        h.Start("SingleMain");
        // The island is set between loading the scene and its first frame, so the value is in
        // place when the background is chosen. Endless mode shows bg3 even with island number 0,
        // whose campaign background is bg1.
        inventory().campaignMode = c.campaign;
        inventory().campaignIslandNo = c.island;
        h.Step();
        const auto* bg = GameObject::Find("Background")->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(bg->sprite->name(), c.sprite) << c.island;
        inventory().campaignMode = false;
        h.Restart();
    }
}

TEST_F(BattleFixture, ExpiredChukonuIsTakenBackBeforeTheBattle) {
    Open([](InventoryController& inv) {
        // Only the bow is handed over, with no record of how long it may be kept. It must leave
        // both the owned list and the hand, or the player would hold a bow that is not owned.
        inv.ownedBows.push_back(BowType::Chukonu);
        inv.currentBow = BowType::Chukonu;
    });
    EXPECT_NE(inventory().currentBow, BowType::Chukonu);
    EXPECT_FALSE(inventory().Owns(BowType::Chukonu));
}

TEST_F(BattleFixture, FlamingArrowsFireIsSilentWithSoundsOff) {
    // Set before the battle opens, so that sources created with the scene see it too.
    SettingsStore::SetInt("SFXOn", 0);
    OpenWithWave([](InventoryController& inv) { inv.currentArrow = ArrowType::Flamed; });
    engine::Transform* fire = gm().BowArrow()->transform().Find("fireAnim");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->gameObject().activeSelf());
    gm().BowPull2();
    h.Step();
    // The true includes sources on inactive objects, which could otherwise be heard once they are
    // switched on. The fire itself stays visible; only its volume is 0.
    for (auto* source : gm().BowArrow()->GetComponentsInChildren<engine::AudioSource>(true))
        EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

} // namespace
