/*
 * Checks which campaign levels have a wave and what each wave spawns, by running SpawnWave on
 * scripted draws and recording the kinds passed to its spawn callback. Wave() looks the level up,
 * feeds it a Draws script and returns the kinds in spawn order. It fails when the script runs out
 * or has values left, so a case pins the number of draws as well as the result. The last test uses
 * a queue of its own instead, shared by the picks and the spawns, to show how the two alternate.
 */
#include "archery/LevelEnemyCounts.hpp"
#include "battle/campaign/CampaignWaveTable.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <deque>
#include <string>
#include <vector>

namespace {

// Hands out scripted draws and fails the test when more are asked for than scripted.
class Draws {
  public:
    explicit Draws(std::vector<float> values) : values_(values.begin(), values.end()) {}
    // The returned function points back at this object and takes values from its queue, so the
    // Draws must outlive every call of it.
    CampaignWaveTable::Draw Fn() {
        return [this] {
            if (values_.empty()) {
                // ADD_FAILURE marks the test failed but does not leave the function; returning
                // here keeps front() from being called on an empty deque, which is undefined.
                ADD_FAILURE() << "a draw more than scripted";
                return 0.0f;
            }
            const float v = values_.front();
            values_.pop_front();
            return v;
        };
    }
    size_t left() const { return values_.size(); }

  private:
    std::deque<float> values_;
};

std::vector<std::string> Wave(int island, int level, int score, std::vector<float> draws) {
    const CampaignWaveTable::Wave* wave = CampaignWaveTable::For(island, level);
    // An ASSERT needs a function returning void, so the null case is reported here and left by the
    // early return below with an empty list.
    EXPECT_NE(wave, nullptr);
    std::vector<std::string> kinds;
    if (!wave) return kinds;
    Draws d(std::move(draws));
    // The target comes from LevelEnemyCounts and not from the wave, so the expected kinds at a
    // given score rest on both tables.
    CampaignWaveTable::SpawnWave(*wave, score, LevelEnemyCounts::Target(island, level), d.Fn(),
                                 [&](std::string_view kind) { kinds.emplace_back(kind); });
    // Catches a pick that used fewer draws than expected even when the kinds came out right.
    EXPECT_EQ(d.left(), 0u) << "draws left over";
    return kinds;
}

using Kinds = std::vector<std::string>;

// Islands 0 and 1 hold levels 1 to 30 and island 2 holds 31 to 60. A level or island just outside
// those ranges must give null.
TEST(CampaignWaveTable, EveryPlayedLevelHasAWaveAndNoOtherDoes) {
    for (int level = 1; level <= 30; ++level) {
        EXPECT_NE(CampaignWaveTable::For(0, level), nullptr) << "A" << level;
        EXPECT_NE(CampaignWaveTable::For(1, level), nullptr) << "B" << level;
        EXPECT_EQ(CampaignWaveTable::For(2, level), nullptr) << "C" << level;
    }
    for (int level = 31; level <= 60; ++level) {
        EXPECT_EQ(CampaignWaveTable::For(0, level), nullptr) << "A" << level;
        EXPECT_EQ(CampaignWaveTable::For(1, level), nullptr) << "B" << level;
        EXPECT_NE(CampaignWaveTable::For(2, level), nullptr) << "C" << level;
    }
    EXPECT_EQ(CampaignWaveTable::For(0, 0), nullptr);
    EXPECT_EQ(CampaignWaveTable::For(2, 61), nullptr);
    EXPECT_EQ(CampaignWaveTable::For(3, 1), nullptr);
}

struct PickCase {
    int island, level;
    std::vector<float> draws;
    Kinds kinds;
    // GoogleTest prints a failing parameter through this operator.
    friend std::ostream& operator<<(std::ostream& os, const PickCase& c) {
        return os << "island " << c.island << " level " << c.level << ", " << c.draws.size()
                  << " draws";
    }
};

class CampaignWavePicks : public ::testing::TestWithParam<PickCase> {};

TEST_P(CampaignWavePicks, EachEnemyTakesItsOwnDrawsInTurn) {
    const PickCase& c = GetParam();
    EXPECT_EQ(Wave(c.island, c.level, 0, c.draws), c.kinds);
}

// The draws are used strictly in order. On island 1, level 29, 0.16 gives green at once, 0.9 then
// 0.2 gives yellow, and 0.9, 0.9, 0.4 gives red: six draws for three enemies. On level 44 the
// first two enemies differ only in their fifth draw, 0.83 or 0.84.
INSTANTIATE_TEST_SUITE_P(
    Notation, CampaignWavePicks,
    ::testing::Values(
        // Fixed kinds take no draw.
        PickCase{0, 1, {}, {"green"}}, PickCase{0, 16, {}, {"templarBoss"}},
        PickCase{1, 18, {}, {"yellow", "yellow", "yellow"}},
        // a|b: below 0.5 the first.
        PickCase{0, 5, {0.49f}, {"green"}}, PickCase{0, 5, {0.5f}, {"yellow"}},
        PickCase{0, 10, {0.1f, 0.9f}, {"green", "yellow"}},
        PickCase{2, 42, {0.7f, 0.2f, 0.5f}, {"bogatyr", "janissary", "bogatyr"}},
        // tri: below 0.34 the first, else a second draw below 0.67 the second.
        PickCase{1, 13, {0.33f}, {"green"}}, PickCase{1, 13, {0.34f, 0.66f}, {"yellow"}},
        PickCase{1, 13, {0.34f, 0.67f}, {"janissary"}},
        PickCase{1, 17, {0.9f, 0.9f, 0.1f}, {"red", "green"}},
        // cascade: a fresh draw for each test.
        PickCase{1, 29, {0.16f, 0.9f, 0.2f, 0.9f, 0.9f, 0.4f}, {"green", "yellow", "red"}},
        PickCase{2,
                 44,
                 {0.9f, 0.9f, 0.9f, 0.9f, 0.83f, // janissary
                  0.9f, 0.9f, 0.9f, 0.9f, 0.84f, // templar
                  0.17f, 0.9f, 0.9f, 0.66f,      // bogatyr
                  0.9f, 0.9f, 0.49f,             // red
                  0.9f, 0.33f},                  // yellow
                 {"janissary", "templar", "bogatyr", "red", "yellow"}}));

TEST(CampaignWaveTable, IslandCLevels48To54TurnToTheDragonOneKillBeforeTheTarget) {
    // Level 51 (target 16): five templars at 0, 5 and 10, the dragon from 15 on.
    const Kinds templars(5, "templar");
    // The empty script also asserts that these waves take no draw at all.
    EXPECT_EQ(Wave(2, 51, 0, {}), templars);
    EXPECT_EQ(Wave(2, 51, 10, {}), templars);
    EXPECT_EQ(Wave(2, 51, 14, {}), templars);
    EXPECT_EQ(Wave(2, 51, 15, {}), Kinds{"dragon"});
    // Level 48 (target 20) is won after four waves of five and never reaches 19.
    EXPECT_EQ(Wave(2, 48, 15, {}), Kinds(5, "green"));
    // Passing 19 directly shows that the switch comes at target minus one, here 20 - 1, even for a
    // score that play does not reach.
    EXPECT_EQ(Wave(2, 48, 19, {}), Kinds{"dragon"});
    EXPECT_EQ(Wave(2, 54, 0, {}), Kinds(4, "bat"));
    // Other dragon levels are a dragon in every wave.
    for (const int level : {34, 47, 60})
        EXPECT_EQ(Wave(2, level, 0, {}), Kinds{"dragon"}) << level;
}

TEST(CampaignWaveTable, OnlyIslandALevel11SendsASecondBatLater) {
    for (int island = 0; island < 3; ++island)
        for (int level = 1; level <= 60; ++level)
            if (const auto* wave = CampaignWaveTable::For(island, level)) {
                // Comparing two booleans fails both for a missing flag on level 11 and for a stray
                // one on another level.
                EXPECT_EQ(wave->extra == CampaignWaveTable::Extra::SecondBatLater,
                          island == 0 && level == 11)
                    << island << "/" << level;
            }
    // The first wave reports one bat only; the flag adds no second kind to it.
    EXPECT_EQ(Wave(0, 11, 0, {}), Kinds{"bat"});
}

TEST(CampaignWaveTable, SpawnCallsMayDrawBetweenThePicks) {
    // Each pick is made right before its spawn, so a draw inside a spawn (the bat chance)
    // comes between two picks.
    std::deque<float> draws{0.1f, 0.7f, 0.9f, 0.2f};
    // SpawnWave and the spawn callback both take from this one queue: two picks and two spawns use
    // up its four values.
    auto draw = [&] {
        const float v = draws.front();
        draws.pop_front();
        return v;
    };
    Kinds kinds;
    std::vector<float> seenBySpawn;
    CampaignWaveTable::SpawnWave(*CampaignWaveTable::For(0, 10), 0, 4, draw,
                                 [&](std::string_view kind) {
                                     kinds.emplace_back(kind);
                                     seenBySpawn.push_back(draw());
                                 });
    EXPECT_EQ(kinds, (Kinds{"green", "yellow"}));
    // This is the check that proves the order. Drawing both picks first would use 0.1 and 0.7 and
    // still give green and yellow, but the spawns would then see 0.9 and 0.2.
    EXPECT_EQ(seenBySpawn, (std::vector<float>{0.7f, 0.2f}));
}

} // namespace
