/*
 * Checks the coins paid for a shot bat and a slain dragon with and without the magnet, the
 * creatures' volume under the sound setting, and that the arrow on the bow does not kill. Bats are
 * spawned, held at one point and met there by an arrow, while the dragon comes with its campaign
 * level and dies by having its health set to zero.
 */
#include "CreatureFixture.hpp"

#include "battle/creatures/DragonFlameMovement.hpp"
#include "core/SettingsStore.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/audio/AudioSource.hpp"

#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr Vector3 kAbove{0.0f, 2.0f, -5.0f}; // over the middle of the field, out of reach

// coins is the gain expected from the one kill, not a total. The bat and the dragon suites share
// the type with their own amounts.
struct RewardCase {
    bool magnet;
    int coins;
};

class CreatureRewardTest : public CreatureFixture,
                           public ::testing::WithParamInterface<RewardCase> {};

TEST_P(CreatureRewardTest, AShotBatPaysTwentyCoinsAndFortyWithTheMagnet) {
    const RewardCase c = GetParam();
    OpenWithWave([c](InventoryController& inv) {
        if (c.magnet) inv.currentItems.push_back(ItemType::Coin_Magnet);
    });
    Disarm();
    const int coins = gm().coinsEarned;
    BatBehaviour& bat = Spawn("Single/Bat");
    // The step comes before HoldAt so that a flight begun on the first frame is already there to
    // be stopped.
    h.Step();
    HoldAt(bat, kAbove);
    ArrowAt(kAbove);
    h.RunFor(0.7);
    EXPECT_EQ(gm().coinsEarned, coins + c.coins);
}

INSTANTIATE_TEST_SUITE_P(Magnet, CreatureRewardTest,
                         ::testing::Values(RewardCase{false, 20}, RewardCase{true, 40}));

TEST_F(CreatureFixture, CreaturesAreSilentWhenSoundEffectsAreOff) {
    OpenWithWave();
    SettingsStore::SetInt("SFXOn", 0);
    BatBehaviour& muted = Spawn("Single/Raven");
    h.Step();
    EXPECT_EQ(muted.GetComponent<engine::AudioSource>()->volume(), 0.0f);
    SettingsStore::SetInt("SFXOn", 1);
    BatBehaviour& heard = Spawn("Single/Bat");
    h.Step();
    EXPECT_GT(heard.GetComponent<engine::AudioSource>()->volume(), 0.0f);
}

TEST_F(CreatureFixture, TheArrowOnTheBowDoesNotKillACreatureEvenWhenLetGo) {
    OpenWithWave();
    Disarm();
    BatBehaviour& bat = Spawn("Single/Bat");
    h.Step();
    HoldAt(bat, kAbove);
    // A let-go arrow that the battle still holds as its arrow on the bow: the battle nocks no
    // new one while it stands over.
    gm().isGameOver = true;
    GameObject& onBow = ArrowAt(kAbove);
    gm().activeArrow = onBow;
    h.Step(3);
    // Guards the next check: had the battle put another arrow on the bow, a living bat would prove
    // nothing.
    ASSERT_EQ(gm().activeArrow.get(), &onBow);
    EXPECT_FALSE(bat.isDead);
}

class DragonRewardTest : public CreatureFixture,
                         public ::testing::WithParamInterface<RewardCase> {};

TEST_P(DragonRewardTest, TheDragonPaysFortyCoinsAndEightyWithTheMagnet) {
    const RewardCase c = GetParam();
    OpenCampaign(2, 34);
    // Added once the level is open, so the magnet has to count at the time of the kill.
    if (c.magnet) inventory().currentItems.push_back(ItemType::Coin_Magnet);
    DragonBehaviour* dragon = Dragon();
    ASSERT_NE(dragon, nullptr);
    h.Step();
    const int coins = gm().coinsEarned;
    dragon->health = 0.0f;
    h.RunFor(1.0);
    EXPECT_EQ(gm().coinsEarned, coins + c.coins);
    inventory().campaignMode = false;
}

INSTANTIATE_TEST_SUITE_P(Magnet, DragonRewardTest,
                         ::testing::Values(RewardCase{false, 40}, RewardCase{true, 80}));

} // namespace
