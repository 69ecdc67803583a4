/*
 * Checks how waves are chosen, when they come and what a kill pays. EndlessWaveTable is tested
 * alone as a table from score and random draws to archers and bats; the other tests run whole
 * battles through the GameManager. A kill holds its spawn point for a delay, and the next wave
 * comes once the points are free and no bat flies. For campaign battles a recording rule set takes
 * the place of the scene's managers, so the tests see when a wave is asked for without one being
 * spawned.
 */
#include "BattleFixture.hpp"

#include "battle/campaign/CampaignRules.hpp"
#include "battle/enemies/EndlessWaveTable.hpp"
#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <map>
#include <set>

using engine::GameObject;

namespace {

// Takes the flying creatures out of the battle, unreported, with those still to come: the
// tests here count archers.
void RemoveCreatures() {
    // Destroying the creatures present is not enough: one already scheduled would appear later,
    // and a flying bat holds back the next wave.
    GameManager::instance()->CancelInvoke("InstantiateBat");
    for (GameObject* creature : GameObject::FindGameObjectsWithTag("Bat"))
        engine::Destroy(*creature);
}

// A point is free while its index is in the manager's list; spawning an archer takes it out and
// the end of the kill delay puts it back.
bool Free(int point) {
    const auto& free = GameManager::instance()->availableSpawnIndexes;
    return std::find(free.begin(), free.end(), point) != free.end();
}

TEST_F(BattleFixture, EndlessBattlePlaysWaveAfterWaveAndPaysTheKills) {
    engine::PlayerPrefs::SetInt("vis_bat", 1); // no new-kind card holds the battle
    OpenWithWave();
    std::vector<engine::Ref<GameObject>> previous;
    // Every wave below score 21 is a single archer and each pass kills it for one point, so the
    // loop runs 21 times, for scores 0 to 20.
    while (gm().score < 21) {
        RemoveCreatures();
        const auto wave = LiveEnemies();
        // Up to score 40 a wave's size does not depend on the draws.
        ASSERT_EQ(wave.size(),
                  EndlessWaveTable::Spawns(EndlessWaveTable::RowFor(gm().score), 0.0f).size())
            << "at score " << gm().score;
        // The fallen archers of the last wave are gone.
        for (const auto& gone : previous)
            EXPECT_FALSE(gone);
        previous.clear();
        for (EnemyBehaviour* e : wave) {
            // A Ref turns empty when its object is destroyed, so the next pass can ask whether the
            // archer is gone. A plain pointer could not be asked.
            previous.emplace_back(e->gameObject());
            EXPECT_FALSE(Free(e->spawnPointIndex));
        }
        h.Step();
        const int coinsBefore = gm().coinsEarned;
        const int diamondsBefore = Wallet::Diamonds();
        const EnemyBehaviour* archer = wave.front();
        // Copied now, because the archer is removed before the last checks of this pass.
        const int point = archer->spawnPointIndex;
        const int before = gm().score;
        wave.front()->HeadShotEnemy(Zone(wave.front()->gameObject(), "head"), ArrowType::Standard);
        h.Step();
        EXPECT_EQ(gm().score, before + 1);
        // One frame after the hit the archer still exists and plays its death, the score has
        // already risen, and its point is still held.
        EXPECT_TRUE(archer->dying);
        EXPECT_FALSE(Free(point));
        // The loot of a head kill is paid before the point comes back 2 s after the kill,
        // with the next wave.
        h.RunFor(1.9);
        EXPECT_TRUE(LiveEnemies().empty());
        const int paid = gm().coinsEarned - coinsBefore;
        const int gems = Wallet::Diamonds() - diamondsBefore;
        // A head kill pays exactly one of three prizes: 30 coins, 1000 coins or 2 diamonds. A mix,
        // or none, fails.
        EXPECT_TRUE((paid == 30 && gems == 0) || (paid == 1000 && gems == 0) ||
                    (paid == 0 && gems == 2))
            << "paid " << paid << " coins and " << gems << " diamonds";
        h.RunFor(0.2);
        // Free points and living archers must add up to all points, or a point was lost or given
        // back twice.
        EXPECT_EQ(gm().availableSpawnIndexes.size() + LiveEnemies().size(),
                  gm().spawnPoints.size());
    }
    // The wallet starts empty, so all it holds must be what this battle earned.
    EXPECT_EQ(Wallet::Coins(), gm().coinsEarned);
    // Score 21 brings a Green and a Yellow at once.
    std::multiset<EnemyType> kinds;
    for (EnemyBehaviour* e : LiveEnemies())
        kinds.insert(e->type);
    EXPECT_EQ(kinds, (std::multiset<EnemyType>{EnemyType::Green, EnemyType::Yellow}));
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak", 0), 21);
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalKills", 0), 21);
}

struct WaveCase {
    int score;
    float a;
    std::vector<EnemyType> kinds;
};

class EndlessWaveTableTest : public ::testing::TestWithParam<WaveCase> {};

// The kinds are compared as a list, so their order counts as well: score 71 with a low draw gives
// Red, Yellow, Red, not just two Reds and a Yellow.
TEST_P(EndlessWaveTableTest, ScoreAndFirstDrawChooseTheArchers) {
    const WaveCase& c = GetParam();
    EXPECT_EQ(EndlessWaveTable::Spawns(EndlessWaveTable::RowFor(c.score), c.a), c.kinds);
}

constexpr EnemyType G = EnemyType::Green, Y = EnemyType::Yellow, R = EnemyType::Red;

// The cases sit on both sides of each change. Score 5 still gives a Green and 6 a Yellow; 20 gives
// a Red and 21 a pair. From 41 to 70 the draw decides too: 0.49 gives three archers, 0.5 gives
// Yellow and Red, 0.8 only a Red.
INSTANTIATE_TEST_SUITE_P(
    Rows, EndlessWaveTableTest,
    ::testing::Values(WaveCase{0, 0.3f, {G}}, WaveCase{5, 0.3f, {G}}, WaveCase{6, 0.3f, {Y}},
                      WaveCase{12, 0.3f, {Y}}, WaveCase{13, 0.3f, {R}}, WaveCase{20, 0.3f, {R}},
                      WaveCase{21, 0.3f, {G, Y}}, WaveCase{41, 0.49f, {G, Y, R}},
                      WaveCase{41, 0.5f, {Y, R}}, WaveCase{70, 0.79f, {Y, R}},
                      WaveCase{70, 0.8f, {R}}, WaveCase{71, 0.49f, {R, Y, R}},
                      WaveCase{100, 0.5f, {R, R}}, WaveCase{101, 0.9f, {Y, Y, R, R}},
                      WaveCase{126, 0.1f, {R, R, R, R}}, WaveCase{151, 0.1f, {Y, R, R, R, R}},
                      WaveCase{250, 0.1f, {Y, R, R, R, R}}, WaveCase{251, 0.1f, {R, R, R, R, R}}));

// The second draw b brings bats when it is at most the row's bound: at score 13, 0.2 gives one and
// 0.2001 none. Some rows name a bound for a third draw, used only when b misses: at score 101, b
// 0.31 misses, then 0.6 gives two bats and 0.61 none.
TEST(EndlessWaveTableBats, SecondDrawAtMostTheBoundThirdOnlyWhenNamedAndReached) {
    struct Case {
        int score;
        float b, c;
        int bats;
        bool cDrawn;
    };
    const Case cases[] = {
        {5, 0.0f, 0.0f, 0, false},    {13, 0.2f, 0.0f, 1, false},   {13, 0.2001f, 0.0f, 0, false},
        {21, 0.3f, 0.0f, 1, false},   {71, 0.5f, 0.0f, 1, false},   {101, 0.3f, 0.0f, 1, false},
        {101, 0.31f, 0.6f, 2, true},  {101, 0.31f, 0.61f, 0, true}, {126, 0.21f, 0.7f, 2, true},
        {151, 0.2f, 0.0f, 2, false},  {250, 0.21f, 0.5f, 3, true},  {251, 0.21f, 0.8f, 3, true},
        {251, 0.21f, 0.81f, 0, true},
    };
    for (const Case& c : cases) {
        bool drawn = false;
        // The third value is passed as a function, so that it is drawn only when needed. Drawing
        // it every time would shift all later random numbers of a seeded battle.
        const int bats = EndlessWaveTable::Bats(EndlessWaveTable::RowFor(c.score), c.b, [&] {
            drawn = true;
            return c.c;
        });
        EXPECT_EQ(bats, c.bats) << "score " << c.score << " b " << c.b;
        EXPECT_EQ(drawn, c.cDrawn) << "score " << c.score << " b " << c.b;
    }
    EXPECT_EQ(EndlessWaveTable::MaxArchers(), 5);
}

// Under one seed the wave draws a before the spawns, one point per archer, then b: replaying
// the same draws by hand lands every archer on the same point.
TEST_F(BattleFixture, WaveDrawsFirstValueThenPointsThenSecondValue) {
    OpenWithWave();
    for (EnemyBehaviour* e : LiveEnemies())
        engine::Destroy(e->gameObject());
    h.Step();
    for (const int seed : {3, 11, 29}) {
        // Every seed starts alike: a score whose wave is four archers, no archers listed and all
        // five points free. With a point still taken no wave would come.
        gm().score = 101;
        gm().activeEnemies.clear();
        gm().availableSpawnIndexes = {0, 1, 2, 3, 4};
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        gm().InstantiateActiveEnemies();
        std::vector<int> points;
        for (const auto& e : gm().activeEnemies)
            points.push_back(e->GetComponent<EnemyBehaviour>()->spawnPointIndex);

        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        // Drawn and thrown away. Without it each point below would be worked out from the draw
        // before its own.
        engine::Random::value(); // a
        std::vector<int> free{0, 1, 2, 3, 4};
        std::vector<int> expected;
        for (int i = 0; i < 4; ++i) {
            // The upper end is exclusive, so the result is always a valid index into the points
            // left.
            const int at = engine::Random::Range(0, static_cast<int>(free.size()));
            expected.push_back(free[static_cast<size_t>(at)]);
            // Takes the chosen point out, so no two archers share one and the next draw runs over
            // a shorter list, as in the real wave.
            free.erase(free.begin() + at);
        }
        EXPECT_EQ(points, expected) << "seed " << seed;
        for (const auto& e : gm().activeEnemies)
            engine::Destroy(*e);
        // The second value may have brought bats, and one left flying would block the wave of the
        // next seed.
        RemoveCreatures();
        h.Step();
    }
}

TEST_F(BattleFixture, NoWaveWhileAPointIsTakenOrABatFlies) {
    OpenWithWave();
    ASSERT_EQ(LiveEnemies().size(), 1u);
    const auto before = gm().activeEnemies.size();
    // The first archer still holds its point, so a direct call must add nothing.
    gm().InstantiateActiveEnemies();
    EXPECT_EQ(gm().activeEnemies.size(), before);

    for (EnemyBehaviour* e : LiveEnemies())
        engine::Destroy(e->gameObject());
    // Destroying an archer reports no kill and starts no delay, so the points are given back by
    // hand. That leaves the bat as the only thing in the way.
    gm().availableSpawnIndexes = {0, 1, 2, 3, 4};
    // A bare object with the tag is enough, since it is the tag that holds back the wave.
    GameObject::Create("bat").tag = "Bat";
    h.Step();
    gm().InstantiateActiveEnemies();
    EXPECT_TRUE(LiveEnemies().empty());
}

// A campaign rule set that records when it is asked for a wave.
class RecordingRules : public engine::Behaviour, public CampaignRules {
  public:
    // Has to equal the island being played for the manager to use these rules; the bat test below
    // sets it for that reason.
    int island = 2;
    std::vector<double> asked;
    // Starts at a value no score has, so a later 1 proves that the slider was told.
    int slider = -1;
    float bats = 0.0f;
    int IslandNo() const override { return island; }
    void InstantiateActiveEnemies(int) override { asked.push_back(engine::Time::timeAsDouble()); }
    void ChangeSliderValue(int score) override { slider = score; }
    float Bat2ManTotal() const override { return bats; }
    void SetBat2ManTotal(float total) override { bats = total; }
};

struct DelayCase {
    bool campaign;
    int level;
    double delay;
};

class KillDelayTest : public BattleFixture, public ::testing::WithParamInterface<DelayCase> {};

// Clears the opening wave, reports one kill at point 0 and looks 0.1 s before and 0.1 s after the
// expected delay. Before it, four points are free and nothing has been asked for. After it, an
// endless battle has a new archer and a campaign battle has asked its rules exactly once.
TEST_P(KillDelayTest, NextWaveComesAfterTheKillDelay) {
    const DelayCase c = GetParam();
    Open([&](InventoryController& inv) {
        inv.campaignMode = c.campaign;
        inv.campaignIslandNo = 2;
        inv.campaignLevel = c.level;
    });
    RemoveCampaignManagers();
    auto& rules = GameObject::Create("rules").AddComponent<RecordingRules>();
    h.Step(2);
    for (EnemyBehaviour* e : LiveEnemies())
        engine::Destroy(e->gameObject());
    h.Step();
    // The opening wave was recorded as well and would spoil the count of one below.
    rules.asked.clear();
    // Point 0 is the fallen archer's; every other point is free.
    gm().availableSpawnIndexes = {1, 2, 3, 4};
    const size_t freeBefore = 5;
    const double killedAt = engine::Time::timeAsDouble();
    gm().KillEnemy(0, "archer", 0.0f);
    h.RunFor(c.delay - 0.1);
    EXPECT_EQ(gm().availableSpawnIndexes.size(), freeBefore - 1);
    EXPECT_TRUE(rules.asked.empty());
    EXPECT_TRUE(LiveEnemies().empty());
    h.RunFor(0.2);
    // In an endless battle the five are four free points and one new archer. In a campaign battle
    // all five are free, as the recording rules spawn nothing.
    EXPECT_EQ(gm().availableSpawnIndexes.size() + LiveEnemies().size(), freeBefore);
    if (c.campaign) {
        ASSERT_EQ(rules.asked.size(), 1u);
        // The tolerance is a little more than one frame of a sixtieth of a second, because the
        // delay can only end on a frame.
        EXPECT_NEAR(rules.asked.front() - killedAt, c.delay, 0.02);
        EXPECT_EQ(rules.slider, 1);
    } else {
        EXPECT_EQ(LiveEnemies().size(), 1u);
    }
}

// Level 47 waits 4 s only in campaign mode; the same number left in an endless battle keeps the
// usual 2 s.
INSTANTIATE_TEST_SUITE_P(Levels, KillDelayTest,
                         ::testing::Values(DelayCase{false, 0, 2.0}, DelayCase{false, 47, 2.0},
                                           DelayCase{true, 34, 2.0}, DelayCase{true, 47, 4.0}));

TEST_F(BattleFixture, TimeScaleZeroHoldsTheNextWave) {
    OpenWithWave();
    EnemyBehaviour* e = LiveEnemies().front();
    e->HeadShotEnemy(Zone(e->gameObject(), "head"), ArrowType::Standard);
    h.Step();
    // Both the loot and the next wave wait on scaled time, so ten seconds at scale 0 bring
    // neither; the full delay still has to pass afterwards.
    engine::Time::SetTimeScale(0.0f);
    h.RunFor(10.0);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_EQ(gm().coinsEarned, 0);
    engine::Time::SetTimeScale(1.0f);
    h.RunFor(2.1);
    EXPECT_EQ(LiveEnemies().size(), 1u);
    EXPECT_EQ(gm().coinsEarned, 30);
}

TEST_F(BattleFixture, KillsAboveTheBestStreakAreReportedAtOnce) {
    SettingsStore::SetInt("SingleMaxKillStreak", 1);
    OpenWithWave();
    // With a stored best of 1 the first kill only equals it and the value stays 1. The second and
    // third raise it to 2 and 3 at once, without waiting for the battle to end.
    gm().KillEnemy(0, "archer", 0.0f);
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak", 0), 1);
    gm().KillEnemy(0, "archer", 0.0f);
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak", 0), 2);
    gm().KillEnemy(0, "archer", 0.0f);
    EXPECT_EQ(SettingsStore::GetInt("SingleMaxKillStreak", 0), 3);
}

TEST_F(BattleFixture, EndlessBatKillCountsNothingCampaignBatShareDoes) {
    OpenWithWave();
    gm().KillEnemy(0, "bat", 1.0f);
    EXPECT_EQ(gm().score, 0);
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalKills", 0), 0);

    inventory().campaignMode = true;
    RemoveCampaignManagers();
    auto& rules = GameObject::Create("rules").AddComponent<RecordingRules>();
    rules.island = inventory().campaignIslandNo;
    // Each bat is worth half a kill here. The first share is kept in the rules as 0.5 and the
    // score stays 0; the second makes 1, which becomes one point and sets the total back to 0. The
    // count of total kills is not touched.
    gm().KillEnemy(0, "bat", 0.5f);
    EXPECT_EQ(gm().score, 0);
    gm().KillEnemy(0, "bat", 0.5f);
    EXPECT_EQ(gm().score, 1);
    EXPECT_FLOAT_EQ(rules.bats, 0.0f);
    EXPECT_EQ(SettingsStore::GetInt("SingleTotalKills", 0), 0);
    inventory().campaignMode = false;
}

TEST_F(BattleFixture, NewKindCardFreezesTheBattleOncePerInstallation) {
    OpenWithWave();
    gm().OpenNewEnemy("red");
    EXPECT_TRUE(gm().cvsNewEnemy->activeSelf());
    EXPECT_TRUE(gm().sprRed->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Stored when the card opens, not when it closes, so the kind counts as seen from then on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vis_red", 0), 1);
    // A second kind while the card is up neither shows nor stores its flag.
    gm().OpenNewEnemy("bogatyr");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vis_bogatyr", 0), 0);
    h.Press("NewEnemyCanvas/Card/ButtonClose");
    EXPECT_FALSE(gm().cvsNewEnemy->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    gm().OpenNewEnemy("red");
    EXPECT_FALSE(gm().cvsNewEnemy->activeSelf());
    // Green brings up no card, although this test has not shown one for it before.
    gm().OpenNewEnemy("green");
    EXPECT_FALSE(gm().cvsNewEnemy->activeSelf());
}

TEST_F(BattleFixture, CampaignKindsOpenTheirCardsAndSpawn) {
    Open([](InventoryController& inv) {
        inv.campaignMode = true;
        inv.campaignIslandNo = 1;
        inv.campaignLevel = 2; // bats never come on this level
    });
    RemoveCampaignManagers();
    h.Step();
    EXPECT_TRUE(LiveEnemies().empty());
    // The map is walked in key order: janissary, templar, templarBoss. The boss is a Templar by
    // type, so only its name tells the two apart when it is spawned.
    const std::map<std::string, EnemyType> kinds{{"templar", EnemyType::Templar},
                                                 {"janissary", EnemyType::Janissary},
                                                 {"templarBoss", EnemyType::Templar}};
    for (const auto& [name, type] : kinds) {
        gm().InstantiateCampaignEnemy(name);
        ASSERT_FALSE(LiveEnemies().empty()) << name;
        EXPECT_EQ(LiveEnemies().back()->type, type) << name;
        // A card left open would keep time at 0 and stop the next kind from storing its flag,
        // which is checked after the loop.
        if (gm().cvsNewEnemy->activeSelf()) gm().CloseNewEnemy();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vis_templar", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vis_janissary", 0), 1);
    EXPECT_EQ(LiveEnemies().size(), 3u);
    // An unknown name is ignored: no archer is added and nothing is thrown.
    gm().InstantiateCampaignEnemy("unknown");
    EXPECT_EQ(LiveEnemies().size(), 3u);
    inventory().campaignMode = false;
}

} // namespace
