/*
 * Checks how a battle is saved and read back. Tests save through Snapshot and read through Load,
 * or look straight into SettingsStore, which also pins the names of the stored keys. Endless and
 * campaign battles go to separate keys, so either can be kept without touching the other. Further
 * tests cover what Load does with missing, altered or out-of-range values, how saved health fits
 * the character played now, and the markers that decide whether a saved battle is resumed.
 */
#include "battle/BattleSnapshot.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

using Snapshot = BattleSnapshot;

class BattleSnapshotTest : public ::testing::Test {
  protected:
    testing_support::Harness h{testing_support::Harness::EngineOnly()};
};

TEST_F(BattleSnapshotTest, RoundTripKeepsEveryValue) {
    Snapshot s;
    s.score = 37;
    s.playerHealth = 60;
    s.maxHealth = 100;
    s.coinsEarned = 85;
    s.continueCnt = 1.0f;
    s.spawnPoints = {3, 0};
    s.arrows = {{{1.5f, 2.25f}, {-4.0f, 3.5f}}, {{-2.0f, 0.5f}, {-6.0f, -1.0f}}};
    s.Save(Snapshot::kEndless);

    // The 5 is the number of spawn points in the scene; both saved points, 3 and 0, lie below it
    // and so come back in their saved order.
    const Snapshot back = Snapshot::Load(Snapshot::kEndless, 5);
    EXPECT_EQ(back.score, 37);
    EXPECT_EQ(back.playerHealth, 60);
    EXPECT_EQ(back.maxHealth, 100);
    EXPECT_EQ(back.coinsEarned, 85);
    EXPECT_FLOAT_EQ(back.continueCnt, 1.0f);
    EXPECT_EQ(back.spawnPoints, (std::vector<int>{3, 0}));
    ASSERT_EQ(back.arrows.size(), 2u);
    EXPECT_FLOAT_EQ(back.arrows[0].position.y, 2.25f);
    EXPECT_FLOAT_EQ(back.arrows[1].velocity.x, -6.0f);
    // The raw keys are read with defaults that differ from the expected values, so a key that was
    // renamed or never written fails here instead of matching by chance.
    EXPECT_EQ(SettingsStore::GetInt("StateNumOfEnemies", -1), 2);
    EXPECT_EQ(SettingsStore::GetInt("StateEnemy1SPI", -1), 0);
    EXPECT_EQ(SettingsStore::GetInt("StateNumOfEnemyArrows", -1), 2);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat("StateEnemyArrow0VelY", 0.0f), 3.5f);
}

TEST_F(BattleSnapshotTest, EndlessAndCampaignSnapshotsAreApart) {
    Snapshot endless;
    endless.score = 12;
    endless.Save(Snapshot::kEndless);
    Snapshot campaign;
    campaign.score = 4;
    campaign.Save(Snapshot::kCampaign);
    EXPECT_EQ(Snapshot::Load(Snapshot::kEndless, 5).score, 12);
    EXPECT_EQ(Snapshot::Load(Snapshot::kCampaign, 5).score, 4);
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignScore", 0), 4);
}

TEST_F(BattleSnapshotTest, MissingOrTamperedValuesReadAsDefaults) {
    Snapshot none = Snapshot::Load(Snapshot::kEndless, 5);
    // A missing snapshot reads as health 100 with maximum 0. HealthFor takes that pair as full
    // health, so a character with 200 would start with 200.
    EXPECT_EQ(none.score, 1);
    EXPECT_EQ(none.playerHealth, 100);
    EXPECT_EQ(none.maxHealth, 0);
    EXPECT_TRUE(none.spawnPoints.empty());
    EXPECT_TRUE(none.arrows.empty());

    Snapshot s;
    s.score = 30;
    s.Save(Snapshot::kEndless);
    // PlayerPrefs writes the number alone and leaves the digest made for 30, so Load falls back to
    // the default 1, neither 300 nor 30.
    engine::PlayerPrefs::SetInt("StateScore", 300); // the digest no longer matches
    EXPECT_EQ(Snapshot::Load(Snapshot::kEndless, 5).score, 1);
}

TEST_F(BattleSnapshotTest, OutOfRangeCountsAndPointsAreDropped) {
    SettingsStore::SetInt("StateNumOfEnemies", 1000);
    // Stores the points 0, 9, 0, 3, 4, 5 under a claimed count of 1000. Load looks at the first
    // five, drops the 9 and the repeated 0, and keeps 0, 3, 4.
    for (int i = 0; i < 6; ++i)
        SettingsStore::SetInt("StateEnemy" + std::to_string(i) + "SPI", i == 1   ? 9
                                                                        : i == 2 ? 0
                                                                                 : i);
    // A count this large must be cut down before anything is read or reserved for it.
    SettingsStore::SetInt("StateNumOfEnemyArrows", 1 << 30);
    SettingsStore::SetFloat("StateEnemyArrow0PosX", std::numeric_limits<float>::quiet_NaN());
    SettingsStore::SetInt("StateCoinsEarned", -50);
    SettingsStore::SetFloat("StateContCnt", -3.0f);

    const Snapshot s = Snapshot::Load(Snapshot::kEndless, 5);
    // Five entries at most; point 9 is off the scene and a second 0 would share a point.
    EXPECT_EQ(s.spawnPoints, (std::vector<int>{0, 3, 4}));
    // The count is cut to kMaxArrows, then arrow 0 goes because its x is not a number. The others
    // have no stored values at all and still count, read as defaults.
    EXPECT_EQ(s.arrows.size(), static_cast<size_t>(Snapshot::kMaxArrows - 1));
    EXPECT_EQ(s.coinsEarned, 0);
    EXPECT_FLOAT_EQ(s.continueCnt, 0.0f);
}

struct HealthCase {
    int saved, savedMax, maxNow, restored;
    friend std::ostream& operator<<(std::ostream& os, const HealthCase& c) {
        return os << c.saved << "/" << c.savedMax << " now of " << c.maxNow;
    }
};

// Each HealthCase runs as its own test on a new fixture, and the stream operator names the case
// when it fails.
class SnapshotHealth : public BattleSnapshotTest,
                       public ::testing::WithParamInterface<HealthCase> {};

TEST_P(SnapshotHealth, HealthComesBackForTheCharacterPlayedNow) {
    const HealthCase c = GetParam();
    Snapshot s;
    s.playerHealth = c.saved;
    s.maxHealth = c.savedMax;
    // Health that was full becomes the new maximum. Other health keeps its number and is only
    // limited, not scaled: 180 of 200 gives 100 of 100, and 60 of 100 stays 60 of 200. A saved 0
    // comes back as 1, so a restored player is alive.
    EXPECT_EQ(s.HealthFor(c.maxNow), c.restored);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, SnapshotHealth,
    ::testing::Values(HealthCase{100, 100, 200, 200}, // full stays full with Bogatyr
                      HealthCase{180, 200, 100, 100}, // Bogatyr's health to another character
                      HealthCase{100, 200, 200, 100}, // a Bogatyr at half health stays so
                      HealthCase{60, 100, 200, 60}, HealthCase{60, 100, 100, 60},
                      HealthCase{200, 200, 100, 100},
                      // Snapshots without the maximum map a saved 100 to 200.
                      HealthCase{100, 0, 200, 200}, HealthCase{150, 0, 100, 100},
                      HealthCase{0, 100, 100, 1}));

TEST_F(BattleSnapshotTest, EndlessReturnMarker) {
    EXPECT_FALSE(Snapshot::EndlessReturnPending());
    Snapshot::SetEndlessReturn(true);
    EXPECT_TRUE(Snapshot::EndlessReturnPending());
    // The marker is the same StateReturn key that the battle reads at its start, with 1 for
    // pending.
    EXPECT_EQ(SettingsStore::GetInt("StateReturn", 0), 1);
    Snapshot::SetEndlessReturn(false);
    EXPECT_FALSE(Snapshot::EndlessReturnPending());
}

struct RestoreCase {
    int keptIsland, keptLevel;
    int island, level, frontier;
    bool due;
    friend std::ostream& operator<<(std::ostream& os, const RestoreCase& c) {
        return os << "kept " << c.keptIsland << "/" << c.keptLevel << ", playing " << c.island
                  << "/" << c.level << ", frontier " << c.frontier;
    }
};

class CampaignRestore : public BattleSnapshotTest,
                        public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(CampaignRestore, OnlyTheSameFrontierLevelOfTheSameIslandResumes) {
    const RestoreCase c = GetParam();
    Snapshot::KeepCampaign(c.keptIsland, c.keptLevel);
    EXPECT_EQ(Snapshot::CampaignRestoreDue(c.island, c.level, c.frontier), c.due);
}

// The kept level must equal both the level played and the frontier, on the same island. Kept 0/7
// resumes at frontier 7 but not at 8, where level 7 has become a replay. The last case has -1
// everywhere: the values agree, yet -1 means nothing is kept, so nothing is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignRestore,
    ::testing::Values(RestoreCase{0, 7, 0, 7, 7, true}, RestoreCase{0, 7, 0, 6, 7, false},
                      RestoreCase{0, 7, 0, 7, 8, false}, RestoreCase{0, 7, 1, 7, 7, false},
                      RestoreCase{2, 40, 2, 40, 40, true}, RestoreCase{0, -1, 0, -1, -1, false}));

TEST_F(BattleSnapshotTest, DiscardDropsOnlyTheIslandsOwnSnapshot) {
    EXPECT_FALSE(Snapshot::CampaignRestoreDue(0, 1, 1));
    Snapshot::KeepCampaign(0, 5);
    // Island 1 does not own the kept battle, so the level 5 kept for island 0 must survive this
    // call.
    Snapshot::DiscardCampaign(1);
    EXPECT_EQ(Snapshot::KeptCampaignLevel(), 5);
    Snapshot::DiscardCampaign(0);
    EXPECT_EQ(Snapshot::KeptCampaignLevel(), -1);
    // The default 0 tells a stored -1 from a key that was removed.
    EXPECT_EQ(SettingsStore::GetInt("StateCampaignLevel", 0), -1);
}

} // namespace
