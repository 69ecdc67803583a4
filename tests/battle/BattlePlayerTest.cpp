/*
 * Exercises the player's side of a battle: health and damage, bow and head, the shield, and the
 * gifts. A test opens the battle with chosen equipment, drives GameManager by direct calls or by
 * touches, lets frames run and reads the public state back. Equipment that decides start values
 * has to be set in the callback of Open, before the first frame. Many tests set isGamePaused so
 * that the archers hold their arrows and no stray hit changes the health; the clock goes on
 * meanwhile, so shields, healing and gifts still run.
 */
#include "BattleFixture.hpp"

#include "archery/ShieldTimer.hpp"
#include "battle/player/PotionTimer.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

// A call without items empties the list, so the character's effect is tested alone. In Open's
// callback it runs before the start-up reads the character for the start health.
void Wear(InventoryController& inv, CharacterType character, std::vector<ItemType> items = {}) {
    inv.currentCharacter = character;
    inv.currentItems = std::move(items);
}

TEST_F(BattleFixture, StartHealthIsHundredOrTwoHundredForTheBogatyr) {
    Open();
    EXPECT_EQ(gm().playerHealth, 100);
    EXPECT_FLOAT_EQ(gm().playerHealthSlider->maxValue, 100.0f);
}

TEST_F(BattleFixture, BogatyrStartsWithTwoHundred) {
    Open([](InventoryController& inv) { Wear(inv, CharacterType::Bogatyr); });
    EXPECT_EQ(gm().playerHealth, 200);
    EXPECT_FLOAT_EQ(gm().playerHealthSlider->maxValue, 200.0f);
    h.Step();
    EXPECT_FLOAT_EQ(gm().playerHealthSlider->value(), 200.0f);
}

TEST_F(BattleFixture, BowTurnsFullyAndTheHeadPartOfTheWay) {
    OpenWithWave();
    // A bow at 90 degrees turns the head to 53.13, so the head's angle is not simply half the
    // bow's.
    gm().ChangeBowRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_NEAR(gm().playerBow->transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(gm().playerHead->transform().eulerAngles().z, 53.13f, 0.01f);
    const GameObject* spot = gm().BowArrow();
    ASSERT_NE(spot, nullptr);
    EXPECT_LT(
        Vector3::Distance(gm().activeArrow->transform().position(), spot->transform().position()),
        1e-4f);
    // The emptied bow puts the head straight again.
    gm().BowEmpty();
    EXPECT_NEAR(gm().playerHead->transform().eulerAngles().z, 0.0f, 0.01f);
}

TEST_F(BattleFixture, EveryPullStateReplacesTheBowAndTheArrowSpotFollows) {
    OpenWithWave();
    h.RunFor(1.1);
    const std::vector<void (GameManager::*)()> pulls{&GameManager::BowPull1, &GameManager::BowPull2,
                                                     &GameManager::BowPull3,
                                                     &GameManager::BowPull4};
    float lastSpot = 1e9f;
    for (auto pull : pulls) {
        // A pull puts a new bow in place and the old one is gone when the call returns, so a
        // pointer to the bow or its arrow spot must not be kept across a pull.
        const engine::Ref<GameObject> old = gm().playerBow;
        (gm().*pull)();
        EXPECT_FALSE(old);
        h.Step();
        // The bow's arrow is looked up on the bow that stands now.
        const GameObject* spot = gm().BowArrow();
        ASSERT_NE(spot, nullptr);
        // The first bow passes against 1e9; after that each pull has to carry the spot further
        // left, as the string is drawn.
        EXPECT_LT(spot->transform().position().x, lastSpot);
        lastSpot = spot->transform().position().x;
    }
    // A non-permeable shield holds the bow still.
    const engine::Ref<GameObject> drawn = gm().playerBow;
    gm().shield->SetActive(true);
    gm().BowPull1();
    EXPECT_TRUE(drawn);
    gm().ChangeBowRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    EXPECT_NEAR(gm().playerBow->transform().eulerAngles().z, 0.0f, 0.01f);
}

enum class Hit { Head, Body, Leg, Flame, Bat };

// When dies is true the test stops before it reads health, so the 0 in those rows is only a
// filler.
struct DamageCase {
    const char* name;
    Hit hit;
    CharacterType character;
    std::vector<ItemType> items;
    int startHealth;
    int health; // afterwards, when the player lives
    bool dies;
};

class PlayerDamageTest : public BattleFixture, public ::testing::WithParamInterface<DamageCase> {};

// Calls the hit handlers directly, with no arrow, flame or bat in play, so the damage rule is
// tested without flight and collision. The zone names are the player's: his torso is "body1".
void Strike(Hit hit) {
    switch (hit) {
    case Hit::Head:
        BattleFixture::gm().HeadShotPlayer(BattleFixture::PlayerZone("head"));
        break;
    case Hit::Body:
        BattleFixture::gm().BodyShotPlayer(BattleFixture::PlayerZone("body1"));
        break;
    case Hit::Leg:
        BattleFixture::gm().LegShotPlayer(BattleFixture::PlayerZone("legs"));
        break;
    case Hit::Flame:
        BattleFixture::gm().DragonFlameCollide();
        break;
    case Hit::Bat:
        BattleFixture::gm().BatCollide();
        break;
    }
}

TEST_P(PlayerDamageTest, EachZoneTakesItsShare) {
    const DamageCase& c = GetParam();
    Open([&](InventoryController& inv) { Wear(inv, c.character, c.items); });
    // Set after Open, because the start-up writes the start health of 100 or 200 itself.
    gm().playerHealth = c.startHealth;
    Strike(c.hit);
    h.Step();
    EXPECT_EQ(gm().isGameOver, c.dies);
    if (c.dies) return;
    EXPECT_EQ(gm().playerHealth, c.health);
    if (c.hit == Hit::Head) {
        EXPECT_TRUE(gm().player->transform().Find("headshotText")->gameObject().activeSelf());
    }
}

// Several rows stand on both sides of death, and reaching exactly 0 kills. The skull and the
// Bogatyr turn a deadly head hit into a loss, of 50 and of 100, so 60 becomes 10 and 200 becomes
// 100, while 50 and 100 still die. Mithril halves the body's 50 to 25, and the tanning oil the
// flame's 2 to 1. The function at the end makes the row's name part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Zones, PlayerDamageTest,
    ::testing::Values(
        DamageCase{
            "HeadKillsAStandardPlayer", Hit::Head, CharacterType::Standard, {}, 100, 0, true},
        DamageCase{"SkullKeepsTen",
                   Hit::Head,
                   CharacterType::Standard,
                   {ItemType::Yorick_Skull},
                   60,
                   10,
                   false},
        DamageCase{"SkullAtFiftyDies",
                   Hit::Head,
                   CharacterType::Standard,
                   {ItemType::Yorick_Skull},
                   50,
                   0,
                   true},
        DamageCase{"BogatyrKeepsHundred", Hit::Head, CharacterType::Bogatyr, {}, 200, 100, false},
        DamageCase{"BogatyrAtHundredDies", Hit::Head, CharacterType::Bogatyr, {}, 100, 0, true},
        DamageCase{"BodyTakesFifty", Hit::Body, CharacterType::Standard, {}, 100, 50, false},
        DamageCase{"MithrilBodyTakesTwentyFive",
                   Hit::Body,
                   CharacterType::Standard,
                   {ItemType::Mithril},
                   100,
                   75,
                   false},
        DamageCase{"BodyAtFiftyDies", Hit::Body, CharacterType::Standard, {}, 50, 0, true},
        DamageCase{"LegTakesThirtyFour", Hit::Leg, CharacterType::Standard, {}, 100, 66, false},
        DamageCase{"FlameTakesTwo", Hit::Flame, CharacterType::Standard, {}, 100, 98, false},
        DamageCase{"TanningOilFlameTakesOne",
                   Hit::Flame,
                   CharacterType::Standard,
                   {ItemType::TanningOil},
                   100,
                   99,
                   false},
        DamageCase{"BatBitesFifty", Hit::Bat, CharacterType::Standard, {}, 100, 50, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BattleFixture, RaisedShieldStopsFlamesAndBites) {
    Open();
    gm().shield->SetActive(true);
    gm().DragonFlameCollide();
    gm().BatCollide();
    EXPECT_EQ(gm().playerHealth, 100);
}

TEST_F(BattleFixture, BodyAndLegHitsShareOneSecondGuard) {
    OpenWithWave();
    gm().isGamePaused = true; // the archers hold their arrows
    gm().BodyShotPlayer(PlayerZone("body1"));
    EXPECT_EQ(gm().playerHealth, 50);
    EXPECT_EQ(gm().lastShotPlayerPart.get(), PlayerZone("body1"));
    h.RunFor(0.5);
    // Half a second after the body hit the leg hit is dropped whole: no health is lost and the
    // last hit part stays the body.
    gm().LegShotPlayer(PlayerZone("legs"));
    EXPECT_EQ(gm().playerHealth, 50);
    EXPECT_EQ(gm().lastShotPlayerPart.get(), PlayerZone("body1"));
    // The head has no guard.
    inventory().currentItems = {ItemType::Yorick_Skull};
    gm().HeadShotPlayer(PlayerZone("head"));
    EXPECT_EQ(gm().playerHealth, 0);
    gm().playerHealth = 100;
    h.RunFor(0.55);
    // 1.05 s after the body hit the guard is over, and 100 minus 34 leaves 66.
    gm().LegShotPlayer(PlayerZone("legs"));
    EXPECT_EQ(gm().playerHealth, 66);
    EXPECT_EQ(gm().lastShotPlayerPart.get(), PlayerZone("legs"));
}

TEST_F(BattleFixture, JanissaryClimbsBackOnePointEveryNinetyMilliseconds) {
    OpenWithWave([](InventoryController& inv) { Wear(inv, CharacterType::Janissary); });
    gm().isGamePaused = true;
    gm().BodyShotPlayer(PlayerZone("body1"));
    EXPECT_EQ(gm().playerHealth, 51); // the first point comes at once
    EXPECT_TRUE(gm().janissaryHealthRegenerating);
    // A 0.09 s wait ends on the sixth frame at 60 frames a second.
    h.RunFor(1.0);
    EXPECT_EQ(gm().playerHealth, 61);
    h.RunFor(4.0);
    EXPECT_EQ(gm().playerHealth, 100);
    // From 51 the 49 missing points need 4.9 s, so 100 is reached just before the 5.0 s mark. The
    // flag outlasts the last point for a moment, so full health does not mean that the routine has
    // ended.
    EXPECT_TRUE(gm().janissaryHealthRegenerating);
    h.RunFor(0.2);
    EXPECT_FALSE(gm().janissaryHealthRegenerating);
}

TEST_F(BattleFixture, PotionDuringRegenerationStopsAtTheMaximum) {
    OpenWithWave([](InventoryController& inv) { Wear(inv, CharacterType::Janissary); });
    gm().isGamePaused = true;
    gm().playerHealth = 60;
    gm().LegShotPlayer(PlayerZone("legs"));
    // 60 minus 34 is 26, and the first regenerated point makes 27 at once.
    ASSERT_EQ(gm().playerHealth, 27);
    gm().PlayerHealthPotion();
    int highest = 0;
    // Two healers now add points side by side. The highest value is kept over all 600 frames, as a
    // one-frame overshoot that is cut back later would not show in the final health.
    for (int frame = 0; frame < 600; ++frame) {
        h.Step();
        highest = std::max(highest, gm().playerHealth);
    }
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(gm().playerHealth, 100);
}

TEST_F(BattleFixture, PotionAtFullHealthStaysAtTheMaximum) {
    OpenWithWave();
    gm().PlayerHealthPotion();
    h.RunFor(0.5);
    EXPECT_EQ(gm().playerHealth, 100);
    gm().playerHealth = 10;
    gm().PlayerHealthPotion();
    // One point a step of 0.02 s, two frames each.
    h.RunFor(1.0);
    // The first point comes at once and 60 frames bring 30 more: 10 + 1 + 30 = 41. The 59 left
    // need 118 frames, just under 2 s, so 2.1 s is enough.
    EXPECT_EQ(gm().playerHealth, 41);
    h.RunFor(2.1);
    EXPECT_EQ(gm().playerHealth, 100);
}

// The lower right of the view is the shield's side; a tap there raises the shield.
void TapShield(testing_support::Harness& h, Vector3 at = {4.0f, -3.0f, 0.0f}) {
    h.Touch(at);
    h.Release(at);
}

struct ShieldCase {
    ShieldType kind;
    double seconds;
    bool blocksShots;
};

class ShieldDurationTest : public BattleFixture,
                           public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldDurationTest, ShieldStaysForItsKindsTime) {
    const ShieldCase c = GetParam();
    OpenWithWave([&](InventoryController& inv) { inv.currentShield = c.kind; });
    gm().isGamePaused = true;
    h.Touch({4.0f, -3.0f, 0.0f});
    EXPECT_TRUE(gm().shield->activeSelf());
    EXPECT_TRUE(gm().shieldCollider->enabled());
    EXPECT_EQ(gm().isNonPermeableShieldActive, c.blocksShots);
    EXPECT_EQ(gm().shieldUse, 0);
    EXPECT_TRUE(gm().shieldTimer->activeSelf());
    h.Release({4.0f, -3.0f, 0.0f});
    EXPECT_FALSE(gm().shieldImage->gameObject().activeSelf());
    // The shield must still stand 0.1 s before its kind's time and be gone 0.05 s after it: a
    // standard one is up at 1.1 s and down at 1.25 s.
    h.RunFor(c.seconds - 0.1);
    EXPECT_TRUE(gm().shield->activeSelf());
    h.RunFor(0.15);
    EXPECT_FALSE(gm().shield->activeSelf());
    EXPECT_FALSE(gm().shieldCollider->enabled());
    EXPECT_FALSE(gm().isNonPermeableShieldActive);
    // One use per wave: a second tap raises nothing.
    TapShield(h);
    EXPECT_FALSE(gm().shield->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShieldDurationTest,
                         ::testing::Values(ShieldCase{ShieldType::Standard, 1.2, true},
                                           ShieldCase{ShieldType::Long, 2.2, true},
                                           ShieldCase{ShieldType::Permeable, 1.5, false}));

TEST_F(BattleFixture, NewSpawnRenewsTheShieldAndDropsARaisedOne) {
    OpenWithWave();
    gm().isGamePaused = true;
    h.Touch({4.0f, -3.0f, 0.0f});
    ASSERT_TRUE(gm().shield->activeSelf());
    gm().availableSpawnIndexes = {0, 1, 2, 3, 4};
    gm().InstantiateEnemy(gm().enemyGreen);
    EXPECT_FALSE(gm().shield->activeSelf());
    EXPECT_FALSE(gm().shieldCollider->enabled());
    EXPECT_FALSE(gm().shieldTimer->activeSelf());
    EXPECT_FALSE(gm().isNonPermeableShieldActive);
    EXPECT_EQ(gm().shieldUse, 1);
    EXPECT_TRUE(gm().shieldImage->gameObject().activeSelf());
    // The dropped shield's old routine ends nothing of the next one.
    h.Release({4.0f, -3.0f, 0.0f});
    // The first shield would end 1.2 s after its touch. The second goes up at 0.6 s and is read at
    // 1.4 s, past that moment but before its own end at 1.8 s, so an old routine left running
    // would show.
    h.RunFor(0.6);
    TapShield(h);
    h.RunFor(0.8);
    EXPECT_TRUE(gm().shield->activeSelf());
}

TEST_F(BattleFixture, TwoUsesSpendTheSecondButtonFirst) {
    OpenWithWave([](InventoryController& inv) { inv.currentItems = {ItemType::ExtraShield}; });
    gm().isGamePaused = true;
    EXPECT_EQ(gm().shieldUse, 2);
    EXPECT_TRUE(gm().shieldImage2->gameObject().activeSelf());
    h.Touch({4.0f, -3.0f, 0.0f});
    // With two uses left the second button takes the press and disappears; the first one is kept
    // for the last use.
    EXPECT_EQ(gm().shieldImage2->sprite, gm().shieldImagePressedSprite);
    EXPECT_EQ(gm().shieldImage->sprite, gm().shieldImageNormalSprite);
    h.Release({4.0f, -3.0f, 0.0f});
    EXPECT_FALSE(gm().shieldImage2->gameObject().activeSelf());
    EXPECT_TRUE(gm().shieldImage->gameObject().activeSelf());
    h.RunFor(1.3);
    h.Touch({4.0f, -3.0f, 0.0f});
    EXPECT_TRUE(gm().shield->activeSelf());
    EXPECT_EQ(gm().shieldImage->sprite, gm().shieldImagePressedSprite);
    h.Release({4.0f, -3.0f, 0.0f});
    EXPECT_FALSE(gm().shieldImage->gameObject().activeSelf());
    EXPECT_EQ(gm().shieldUse, 0);
}

TEST_F(BattleFixture, TapsOutsideTheShieldSideOrOverAScreenRaiseNothing) {
    OpenWithWave();
    gm().isGamePaused = true;
    // Each point misses by one coordinate only: the first is far enough right but too high, the
    // second low enough but too far left.
    for (const Vector3 at : {Vector3{4.0f, 0.5f, 0.0f}, Vector3{-0.5f, -3.0f, 0.0f}}) {
        TapShield(h, at);
        EXPECT_FALSE(gm().shield->activeSelf());
    }
    gm().gameoverScreen->SetActive(true);
    TapShield(h);
    EXPECT_FALSE(gm().shield->activeSelf());
    gm().gameoverScreen->SetActive(false);
    GameObject& pause = GameObject::Create("pause");
    gm().overlayScreens.emplace_back(pause);
    TapShield(h);
    EXPECT_FALSE(gm().shield->activeSelf());
    pause.SetActive(false);
    // Works on the one use of the wave, so the refused taps before it cost none.
    TapShield(h);
    EXPECT_TRUE(gm().shield->activeSelf());
}

TEST_F(BattleFixture, SpaceKeyRaisesTheShieldAsASecondFinger) {
    OpenWithWave();
    gm().isGamePaused = true;
    h.PressKey(engine::KeyCode::Space);
    EXPECT_TRUE(gm().shield->activeSelf());
    h.ReleaseKey(engine::KeyCode::Space);
    EXPECT_FALSE(gm().shieldImage->gameObject().activeSelf());
}

TEST(ShieldTimerFade, AlphaFallsWithTheTimeLeftAndStepsUpBelowNineTenths) {
    EXPECT_FLOAT_EQ(ShieldTimer::AlphaAt(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ShieldTimer::AlphaAt(0.95f), 0.95f);
    EXPECT_FLOAT_EQ(ShieldTimer::AlphaAt(0.89f), 0.99f);
    EXPECT_FLOAT_EQ(ShieldTimer::AlphaAt(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(ShieldTimer::AlphaAt(0.0f), 0.1f);
}

TEST(PotionTimerLabel, TwoDecimalsWithAColonInEveryLocale) {
    // The colon stands for the decimal point, so 4:37 means 4.37 and not minutes; a value below
    // zero keeps its sign.
    EXPECT_EQ(PotionTimer::Format(4.37f), "4:37");
    EXPECT_EQ(PotionTimer::Format(5.0f), "5:00");
    EXPECT_EQ(PotionTimer::Format(0.05f), "0:05");
    EXPECT_EQ(PotionTimer::Format(-0.25f), "-0:25");
}

// Gifts: which one comes, and where.
struct GiftCase {
    int score;
    std::vector<ItemType> items;
    int health;
    bool bareHead;
    std::vector<std::string> allowed; // tags the gift may carry
};

class GiftChoiceTest : public BattleFixture, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftChoiceTest, GiftFollowsScoreHealthAndHead) {
    const GiftCase c = GetParam();
    OpenWithWave([&](InventoryController& inv) { inv.currentItems = c.items; });
    gm().isGamePaused = true;
    // The helmet is removed before the first round, and the step lets the removal take effect
    // before the gift rule looks at the head.
    if (c.bareHead) engine::Destroy(gm().playerHead->transform().Find("helmet")->gameObject());
    h.Step();
    for (int round = 0; round < 12; ++round) {
        gm().score = c.score;
        gm().playerHealth = c.health;
        gm().InstantiateGift();
        h.Step();
        std::vector<GameObject*> gifts;
        for (const char* tag :
             {"HealthPotion", "CoinCase", "CoinCaseBlue", "CoinCaseRed", "HelmetPrefab"})
            for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
                gifts.push_back(g);
        ASSERT_EQ(gifts.size(), 1u);
        // The kind may differ from round to round, so the check is that none of the twelve falls
        // outside the allowed tags; it does not demand that every allowed one turns up.
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), gifts.front()->tag),
                  c.allowed.end())
            << gifts.front()->tag << " at score " << c.score;
        engine::Destroy(*gifts.front());
        h.Step();
    }
}

// Scores 25 and 26, and 100 and 101, stand on both sides of the steps between the case colours.
// With the herbs only a potion may come at health 40, even for a bare head; at 100 they change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, GiftChoiceTest,
    ::testing::Values(GiftCase{25, {}, 100, false, {"CoinCase"}},
                      GiftCase{26, {}, 100, false, {"CoinCaseBlue"}},
                      GiftCase{100, {}, 100, false, {"CoinCaseBlue"}},
                      GiftCase{101, {}, 100, false, {"CoinCaseRed"}},
                      GiftCase{0, {}, 100, true, {"CoinCase", "HelmetPrefab"}},
                      GiftCase{0, {}, 40, false, {"CoinCase", "HealthPotion"}},
                      GiftCase{0, {ItemType::MedicinalHerbs}, 40, true, {"HealthPotion"}},
                      GiftCase{
                          0, {ItemType::MedicinalHerbs}, 100, true, {"CoinCase", "HelmetPrefab"}}));

std::vector<GameObject*> Gifts() {
    // The gifts of the battle, by their tags.
    std::vector<GameObject*> gifts;
    for (const char* tag :
         {"HealthPotion", "CoinCase", "CoinCaseBlue", "CoinCaseRed", "HelmetPrefab"})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            gifts.push_back(g);
    return gifts;
}

TEST_F(BattleFixture, GiftStandsAboveTheRightmostArcherOrAtTwoWhenNoneIsRightOfIt) {
    OpenWithWave();
    gm().isGamePaused = true;
    const Vector3 archer = gm().activeEnemies.front()->transform().position();
    gm().InstantiateGift();
    ASSERT_EQ(Gifts().size(), 1u);
    // 2.7 above, kept below the counters.
    auto above = [](Vector3 p) {
        return Vector3{p.x, std::min(p.y + 2.7f, BattleLayout::kGiftHighestY), 0.0f};
    };
    // An archer at x 2 or less does not count; the gift then hangs over (2, 0), at height 2.7 or
    // at the cap if that is lower.
    const Vector3 expected = above(archer.x > 2.0f ? archer : Vector3{2.0f, 0.0f, 0.0f});
    EXPECT_LT(Vector3::Distance(Gifts().front()->transform().position(), expected), 1e-4f);
    engine::Destroy(*Gifts().front());
    gm().activeEnemies.clear();
    gm().InstantiateGift();
    EXPECT_LT(Vector3::Distance(Gifts().front()->transform().position(), above({2.0f, 0.0f, 0.0f})),
              1e-4f);
}

TEST_F(BattleFixture, DragonLevelsPutTheGiftOverThePlayer) {
    Open([](InventoryController& inv) {
        // On this level the gift hangs at x -4 rather than at 2 or further right, where it goes
        // when an archer is the target.
        inv.campaignMode = true;
        inv.campaignIslandNo = 2;
        inv.campaignLevel = 47;
    });
    gm().InstantiateGift();
    ASSERT_EQ(Gifts().size(), 1u);
    EXPECT_FLOAT_EQ(Gifts().front()->transform().position().x, -4.0f);
    inventory().campaignMode = false;
}

TEST_F(BattleFixture, GiftsComeEveryTenSecondsAndVanishUnclaimedAfterFive) {
    OpenWithWave();
    gm().isGamePaused = true;
    h.RunFor(9.9);
    EXPECT_TRUE(Gifts().empty());
    h.RunFor(0.2);
    ASSERT_EQ(Gifts().size(), 1u);
    h.RunFor(4.85);
    EXPECT_EQ(Gifts().size(), 1u);
    h.RunFor(0.2);
    EXPECT_TRUE(Gifts().empty());
}

TEST_F(BattleFixture, ShotRedCaseWithTheMagnetPaysThreeHundredAfterItsFlight) {
    OpenWithWave([](InventoryController& inv) { inv.currentItems = {ItemType::Coin_Magnet}; });
    gm().isGamePaused = true;
    // The gift is picked by its place in giftPrefabs, 3 for the red case and 4 for the helmet, so
    // reordering that list breaks these tests.
    GameObject& gift = engine::Instantiate(*gm().giftPrefabs[3], {5.0f, 2.0f, 0.0f},
                                           engine::Quaternion::identity());
    const engine::Ref<GameObject> ref(gift);
    gm().PlayerCoinCase(gift);
    // The case flies before it pays: nothing is earned at 0.6 s, and by 0.8 s the 300 are in both
    // the battle's count and the wallet and the object is gone.
    h.RunFor(0.6);
    EXPECT_EQ(gm().coinsEarned, 0);
    EXPECT_TRUE(ref);
    h.RunFor(0.2);
    EXPECT_EQ(gm().coinsEarned, 300);
    EXPECT_EQ(Wallet::Coins(), 300);
    EXPECT_FALSE(ref);
}

TEST_F(BattleFixture, ShotHelmetGiftIsWornOnTheHead) {
    OpenWithWave();
    engine::Destroy(gm().playerHead->transform().Find("helmet")->gameObject());
    h.Step();
    GameObject& gift = engine::Instantiate(*gm().giftPrefabs[4], {5.0f, 2.0f, 0.0f},
                                           engine::Quaternion::identity());
    engine::Destroy(gift.transform().GetChild(0).gameObject());
    gm().PlayerShotHelmet(gift);
    h.Step();
    engine::Transform* worn = gm().playerHead->transform().Find("helmet");
    ASSERT_NE(worn, nullptr);
    // The gift itself is hung on the head under the name "helmet", not a copy of it; its place is
    // the rig's helmet spot turned for the player.
    EXPECT_EQ(&worn->gameObject(), &gift);
    EXPECT_EQ(gift.tag, "Helmet");
    EXPECT_LT(Vector3::Distance(worn->localPosition(), {-0.1259998f, 0.366f, -1.0f}), 1e-5f);
}

} // namespace

TEST_F(BattleFixture, AGiftOverAnyTowerStaysBelowTheCountersAndClearOfItsArcher) {
    OpenWithWave();
    gm().isGamePaused = true;
    GameObject* archer = gm().activeEnemies.front().get();
    ASSERT_NE(archer, nullptr);
    const engine::Camera& camera = *engine::Camera::main();
    for (const Vector3& point : BattleLayout::kSpawnPoints) {
        // The archer of the wave stands on this tower.
        archer->transform().SetPosition(point);
        gm().InstantiateGift();
        ASSERT_EQ(Gifts().size(), 1u);
        GameObject& gift = *Gifts().front();
        const engine::Transform* timer = gift.transform().Find("timer");
        ASSERT_NE(timer, nullptr);
        // The top of the timer's text, on the screen.
        const float timerTop =
            camera.WorldToScreenPoint(timer->position() + Vector3{0.0f, 0.2f, 0.0f}).y;
        for (const char* counter :
             {"Canvas/CoinIcon", "Canvas/CoinsText", "Canvas/DiamondIcon", "Canvas/DiamondsText"}) {
            const GameObject* go = h.Find(counter);
            ASSERT_NE(go, nullptr) << counter;
            // Screen y grows upward here, so lower than yMin means under the counter.
            EXPECT_LT(timerTop, go->GetComponent<engine::RectTransform>()->screenBounds().yMin())
                << counter << " over the tower at " << point.x;
        }
        // The gift's box (0.66 high at most) floats above the archer's head and helmet.
        const float headTop = archer->transform().Find("head")->position().y + 0.7f;
        // Half of 0.66 is 0.33, which gives the gift's lower edge; the head's top is taken as 0.7
        // above its position.
        EXPECT_GT(gift.transform().position().y - 0.33f, headTop) << point.x;
        engine::Destroy(gift);
        h.Step();
    }
}
