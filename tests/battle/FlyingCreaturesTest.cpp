/*
 * Puts single flying creatures into a running battle and checks how they die, bite, burn the
 * player and leave. A test usually pins its creature to a chosen point, so contact with an arrow
 * or the player does not depend on its flight path. Where health or score is measured, the archers
 * are removed first, which leaves the creature as the only cause of a change. References to
 * objects that may vanish are kept as Ref, which turns false once the object is destroyed.
 */
#include "CreatureFixture.hpp"

#include "archery/LevelEnemyCounts.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr Vector3 kAbove{0.0f, 2.0f, -5.0f}; // over the middle of the field, out of reach
} // namespace

TEST_F(CreatureFixture, AnArrowKillsABatOnceAndItPaysTwentyCoins) {
    OpenCampaign(0, 1);
    Disarm();
    // Both totals are read after the archers are gone, so the later differences belong to the bat
    // alone.
    const int score = gm().score;
    const int coins = gm().coinsEarned;
    BatBehaviour& bat = Spawn("Single/Bat");
    h.Step();
    HoldAt(bat, kAbove);
    engine::Ref<GameObject> batRef(bat.gameObject());
    engine::Ref<GameObject> arrow(ArrowAt(kAbove));
    h.Step(2);
    ASSERT_TRUE(bat.isDead);
    EXPECT_FALSE(arrow) << "a standard arrow ends in the bat";
    EXPECT_FALSE(bat.GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(bat.animator->IsInState("dead"));
    h.RunFor(0.6);
    // The coins are already paid here, while the body disappears only by the next check, about 1.1
    // seconds after the hit.
    EXPECT_EQ(gm().coinsEarned, coins + BatBehaviour::kCoins);
    h.RunFor(0.5);
    EXPECT_FALSE(batRef) << "gone a second after the shot";
    // A long wait, so that a second count arriving after the body is gone would show up in the
    // score.
    h.RunFor(12.0);
    EXPECT_EQ(gm().score, score + 1) << "a campaign counts the creature once";
    inventory().campaignMode = false;
}

TEST_F(CreatureFixture, OnlyAFlyingArrowKillsAndAPiercingOneFliesOn) {
    OpenWithWave([](InventoryController& inv) { inv.currentArrow = ArrowType::Strong; });
    BatBehaviour& raven = Spawn("Single/Raven");
    h.Step();
    HoldAt(raven, kAbove);
    // The arrow on the bow does not count, nor one that was never let go.
    GameObject& nocked = ArrowAt(kAbove);
    // The arrow lies right on the raven, so this flag is all that keeps it from killing.
    nocked.GetComponent<ArrowMovement>()->isThrown = false;
    h.Step(2);
    EXPECT_FALSE(raven.isDead);
    // Removed first, so the death below can only come from the flying arrow.
    engine::Destroy(nocked);
    engine::Ref<GameObject> arrow(ArrowAt(kAbove));
    h.Step(2);
    EXPECT_TRUE(raven.isDead);
    EXPECT_TRUE(arrow) << "a piercing arrow flies on";
}

TEST_F(CreatureFixture, ABatThatTouchesThePlayerBitesAndAnEscapeIsReported) {
    OpenCampaign(0, 1);
    Disarm();
    const int score = gm().score;
    BatBehaviour& bite = Spawn("Single/Bat");
    h.Step();
    // The offset changes depth only; in the 2D plane the bat sits on the player's head.
    HoldAt(bite, PlayerZone("head")->transform().position() + Vector3{0.0f, 0.0f, -5.0f});
    h.Step(2);
    EXPECT_EQ(gm().playerHealth, 50);
    // Destroying the bat directly adds nothing to the score, so the one point expected below
    // belongs to the passing raven.
    engine::Destroy(bite.gameObject());

    engine::Ref<GameObject> passing(Spawn("Single/Raven").gameObject());
    h.RunFor(7.4); // the two legs take 5.5 to 9 and 2 to 3 seconds
    ASSERT_TRUE(passing);
    EXPECT_EQ(gm().score, score);
    // The shortest flight is 5.5 + 2 = 7.5 seconds and the longest 9 + 3 = 12. The first check at
    // 7.4 falls just before any escape, this one at 12.1 just after the latest.
    h.RunFor(4.7);
    EXPECT_FALSE(passing);
    EXPECT_EQ(gm().score, score + 1);
    inventory().campaignMode = false;
}

TEST_F(CreatureFixture, TheSmallDragonBreathesFireNearThePlayerNoOftenerThanEveryThreeSeconds) {
    OpenWithWave();
    BatBehaviour& dragon = Spawn("Single/Dragon");
    h.Step();
    HoldAt(dragon, {-3.0f, 0.0f, -5.0f});
    GameObject& fire = dragon.transform().Find("fire")->gameObject();
    std::vector<float> bursts;
    bool burning = false;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        h.Step();
        const bool now = dragon.animator->IsInState("fire");
        // Only the change from not burning to burning is recorded, so a burst lasting many frames
        // gives one start time.
        if (now && !burning) bursts.push_back(engine::Time::time());
        EXPECT_EQ(fire.activeSelf(), now);
        burning = now;
    }
    // Must stop the test on failure, since the first two entries are read below.
    ASSERT_GE(bursts.size(), 2u);
    for (size_t i = 1; i < bursts.size(); ++i)
        EXPECT_GE(bursts[i] - bursts[i - 1], 3.0f - 1e-3f);
    EXPECT_LE(bursts[1] - bursts[0], 3.5f);
    // Out of range there is no fire.
    HoldAt(dragon, {8.0f, 4.0f, -5.0f});
    h.RunFor(4.0);
    EXPECT_FALSE(dragon.animator->IsInState("fire"));
}

TEST_F(CreatureFixture, TheSmallDragonsFireBurnsThePlayerItReaches) {
    OpenWithWave();
    Disarm();
    BatBehaviour& dragon = Spawn("Single/Dragon");
    h.Step();
    // Its breath, from its jaws, lies over the player's body.
    const Vector3 breath = dragon.transform().Find("fire")->localPosition();
    // Subtracting the fire's local offset places the fire, not the dragon's own centre, on the
    // body.
    HoldAt(dragon,
           PlayerZone("body1")->transform().position() - breath + Vector3{0.0f, 0.0f, -5.0f});
    for (int frame = 0; frame < 120 && gm().playerHealth == 100; ++frame)
        h.Step();
    EXPECT_LT(gm().playerHealth, 100);
}
