/*
 * Plays the boss dragon in a running campaign level and checks its clip cycle, its fire bursts,
 * the damage by zone and its death. SetUp opens the level and keeps a pointer to the dragon, and
 * the tests then move the battle on through h, by frames with Step or by seconds with RunFor.
 * Arrows are put at the centre of a zone and get two frames to land. Waits tied to a clip are
 * computed from the armature's own durations, so they follow the animation data.
 */
#include "CreatureFixture.hpp"

#include "archery/LevelEnemyCounts.hpp"
#include "battle/campaign/CampaignManager.hpp"
#include "battle/creatures/DragonFlameMovement.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

// A boss-dragon level of map C: the dragon comes alone, and three of them win it.
constexpr int kIsland = 2;
constexpr int kLevel = 34;

} // namespace

class BossDragonTest : public CreatureFixture {
  protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests may use dragon
    // without a null check. TearDown still runs.
    void SetUp() override {
        OpenCampaign(kIsland, kLevel);
        dragon = Dragon();
        ASSERT_NE(dragon, nullptr);
        h.Step();
    }
    void TearDown() override { inventory().campaignMode = false; }

    // Records each clip as it starts, over some seconds of the battle.
    std::vector<std::string> ClipsFor(double seconds) {
        std::vector<std::string> clips;
        // Counts 60 frames to the second and drops the fraction: 0.99 s gives 59 steps.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            const engine::Armature* a = dragon->armatureComponent.get();
            // A clip is added when the name changes, so A-B, A-B, B over three frames gives {A-B,
            // B}. Sampling comes before the step, which makes the clip already running the first
            // entry.
            if (a && (clips.empty() || a->lastAnimationName() != clips.back()))
                clips.push_back(a->lastAnimationName());
            h.Step();
        }
        return clips;
    }
    void NeckHit() {
        ArrowAt(ZoneCentre(*dragon, "neck"));
        h.Step(2);
    }

    // Not owned, and not cleared when the dragon is destroyed. A test that goes on past the
    // removal has to watch an engine::Ref instead.
    DragonBehaviour* dragon = nullptr;
};

TEST_F(BossDragonTest, CyclesThroughItsClipsAndBreathesFiveFireballsInB) {
    const engine::Armature& armature = *dragon->armatureComponent;
    EXPECT_EQ(armature.gameObject().transform().parent(), nullptr);
    EXPECT_EQ(armature.transform().position(), DragonBehaviour::kArmaturePlace);
    for (const char* clip : {"A-B", "B", "B-D", "D", "D-A", "A-C", "C", "B-E", "E"})
        EXPECT_GT(armature.Duration(clip), 0.0f) << clip;
    const double cycle = armature.Duration("A-B") + armature.Duration("B") +
                         armature.Duration("B-D") + armature.Duration("D") +
                         armature.Duration("D-A");
    // Half of A-B on top of one full cycle ends the recording inside the second A-B: its start is
    // seen, and the next B is not.
    const auto clips = ClipsFor(cycle + armature.Duration("A-B") * 0.5);
    EXPECT_EQ(clips, (std::vector<std::string>{"A-B", "B", "B-D", "D", "D-A", "A-B"}));
}

TEST_F(BossDragonTest, AFireBurstIsFiveFireballsAPartEvenWhileTimeStandsStill) {
    const engine::Armature& armature = *dragon->armatureComponent;
    // About half a second into B the first fireball is out and the second is still to come.
    h.RunFor(armature.Duration("A-B") + 0.52);
    EXPECT_EQ(engine::FindObjectsOfType<DragonFlameMovement>().size(), 1u);
    engine::Time::SetTimeScale(0.0f);
    // The count goes from 1 to 5 while the time scale is zero, so the burst must not be paced by
    // scaled time.
    h.RunFor(0.5);
    EXPECT_EQ(engine::FindObjectsOfType<DragonFlameMovement>().size(), 5u);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BossDragonTest, ThreeNeckHitsKillItAndTheLastOfTheLevelWinsIt) {
    // One short of the target, so this dragon's death alone completes the level.
    gm().score = LevelEnemyCounts::Target(kIsland, kLevel) - 1;
    const int coins = gm().coinsEarned;
    NeckHit();
    // A neck hit costs 35: 100 falls to 65, then to 30, and the third hit takes it below zero.
    EXPECT_FLOAT_EQ(dragon->health, 65.0f);
    EXPECT_TRUE(dragon->skeletonAnimStop);
    EXPECT_EQ(dragon->armatureComponent->lastAnimationName(), "A-C");
    h.RunFor(1.5);
    EXPECT_FALSE(dragon->skeletonAnimStop) << "the cycle comes back after the hit";
    NeckHit();
    EXPECT_FLOAT_EQ(dragon->health, 30.0f);
    h.RunFor(1.5);
    NeckHit();
    EXPECT_TRUE(dragon->dying);
    EXPECT_NE(dragon->armatureComponent->lastAnimationName(), "A-C") << "no hit on the last";
    engine::Ref<GameObject> body(dragon->gameObject());
    // Read while the armature still exists, because it is disposed of in the course of the death.
    const float removal =
        dragon->armatureComponent->Duration("C") + dragon->armatureComponent->Duration("E") + 0.3f;
    h.RunFor(0.6);
    EXPECT_EQ(gm().coinsEarned, coins + DragonBehaviour::kCoins);
    h.RunFor(removal);
    EXPECT_FALSE(body);
    h.RunFor(4.0);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_TRUE(Shown(manager().campVictoryX2CoinsScreen)) << "the level is won";
}

TEST_F(BossDragonTest, BlackArrowKillsWithOneNeckHitAndBodyHitsCostOneEach) {
    engine::Ref<GameObject> arrow(ArrowAt(ZoneCentre(*dragon, "body")));
    h.Step(2);
    EXPECT_FLOAT_EQ(dragon->health, 99.0f);
    EXPECT_FALSE(arrow) << "an arrow in the body vanishes";
    // Set after the body shot, so that the first arrow is an ordinary one. The assignment replaces
    // the whole item list.
    inventory().currentItems = {ItemType::BlackArrow};
    engine::Ref<GameObject> neckArrow(ArrowAt(ZoneCentre(*dragon, "neck")));
    h.Step(2);
    EXPECT_LE(dragon->health, 0.0f);
    EXPECT_TRUE(dragon->dying);
    EXPECT_TRUE(neckArrow) << "an arrow in the neck stays stuck";
    EXPECT_NE(dragon->armatureComponent->lastAnimationName(), "A-C");
}

TEST_F(BossDragonTest, APiercingArrowSticksInTheDragonOnlyOnTheListedDragonLevels) {
    inventory().currentArrow = ArrowType::Strong;
    // Level 34 sends the dragon but is not one of the listed levels: the arrow flies on.
    engine::Ref<GameObject> through(ArrowAt(ZoneCentre(*dragon, "neck")));
    h.Step(2);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(dragon->health, 100.0f - DragonBehaviour::kNeckDamage);
    // The arrow that flew through is still live. Removing it leaves the second arrow as the one
    // being tested.
    engine::Destroy(*through);
    h.RunFor(1.5);
    // Changed in the middle of the battle, so the level has to be read when the arrow hits, not
    // when the battle opens.
    inventory().campaignLevel = 47;
    engine::Ref<GameObject> stuck(ArrowAt(ZoneCentre(*dragon, "neck")));
    h.Step(2);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->transform().parent(), dragon->transform().Find("neck"));
    inventory().campaignLevel = kLevel;
}

TEST_F(BossDragonTest, ANeckHitStopsABurstAtItsNextFireball) {
    const engine::Armature& armature = *dragon->armatureComponent;
    h.RunFor(armature.Duration("A-B") + 0.52);
    ASSERT_EQ(engine::FindObjectsOfType<DragonFlameMovement>().size(), 1u);
    NeckHit();
    h.RunFor(0.5);
    // An undisturbed burst would have reached five by now. The fireball already in the air stays,
    // hence 1 and not 0.
    EXPECT_EQ(engine::FindObjectsOfType<DragonFlameMovement>().size(), 1u);
}

TEST_F(BossDragonTest, ItDiesThroughItsDeathClipsAndFadesToHalf) {
    // No arrow is involved: the dragon has to notice the empty health by itself on a later step.
    dragon->health = 0.0f;
    const engine::Armature& armature = *dragon->armatureComponent;
    const engine::Ref<GameObject> armatureObject(armature.gameObject());
    // Death may lead into E through C or through B-E. The sum of both durations is long enough for
    // either way.
    const auto clips = ClipsFor(armature.Duration("C") + armature.Duration("B-E") + 0.1);
    ASSERT_GE(clips.size(), 2u);
    EXPECT_TRUE(clips[clips.size() - 2] == "B-E" || clips[clips.size() - 2] == "C");
    EXPECT_EQ(clips.back(), "E");
    // Then it fades toward half, until the armature is disposed.
    float lowest = 1.0f;
    for (int frame = 0; frame < 60 * 5 && armatureObject; ++frame) {
        if (const auto* look = armatureObject->GetComponentInChildren<engine::SpriteRenderer>())
            lowest = std::min(lowest, look->color.a);
        h.Step();
    }
    EXPECT_FALSE(armatureObject);
    // lowest starts at 1, so this also fails if no sprite was ever found. The bound below allows
    // 0.001 for float rounding.
    EXPECT_LT(lowest, 0.95f);
    EXPECT_GE(lowest, 0.5f - 1e-3f);
}
