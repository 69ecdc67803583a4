/*
 * Holds the endless waves as a fixed table and answers lookups on it. A caller finds the row with
 * RowFor, then passes it to Spawns and Bats with its random draws.
 */
#include "battle/enemies/EndlessWaveTable.hpp"

#include <algorithm>
#include <limits>

namespace {
// Infinity as the limit makes a choice match whatever finite draw reaches it, so it closes each
// list.
constexpr float kAny = std::numeric_limits<float>::infinity();
constexpr EnemyType G = EnemyType::Green;
constexpr EnemyType Y = EnemyType::Yellow;
constexpr EnemyType R = EnemyType::Red;
} // namespace

const std::vector<EndlessWaveTable::Row>& EndlessWaveTable::Rows() {
    static const std::vector<Row> rows{
        {0, {{kAny, {G}}}, {}},
        {6, {{kAny, {Y}}}, {}},
        {13, {{kAny, {R}}}, {0.2f, 1}},
        {21, {{kAny, {G, Y}}}, {0.3f, 1}},
        {41, {{0.5f, {G, Y, R}}, {0.8f, {Y, R}}, {kAny, {R}}}, {0.3f, 1}},
        {71, {{0.5f, {R, Y, R}}, {kAny, {R, R}}}, {0.5f, 1}},
        {101, {{kAny, {Y, Y, R, R}}}, {0.3f, 1, 0.6f, 2}},
        {126, {{kAny, {R, R, R, R}}}, {0.2f, 1, 0.7f, 2}},
        {151, {{kAny, {Y, R, R, R, R}}}, {0.2f, 2, 0.5f, 3}},
        {251, {{kAny, {R, R, R, R, R}}}, {0.2f, 2, 0.8f, 3}},
    };
    return rows;
}

const EndlessWaveTable::Row& EndlessWaveTable::RowFor(int score) {
    const auto& rows = Rows();
    // The last row reached wins, so rows must stay in ascending order of firstScore: score 50
    // passes 0, 6, 13, 21 and 41 and ends on 41.
    const Row* found = &rows.front();
    for (const Row& row : rows)
        if (score >= row.firstScore) found = &row;
    return *found;
}

const std::vector<EnemyType>& EndlessWaveTable::Spawns(const Row& row, float a) {
    // In the row from 41, a = 0.6 fails 0.5 but is below 0.8, giving Y and R.
    for (const Choice& choice : row.choices)
        if (a < choice.aBelow) return choice.kinds;
    return row.choices.back().kinds;
}

int EndlessWaveTable::Bats(const Row& row, float b, const std::function<float()>& drawC) {
    const BatRule& rule = row.bats;
    // In the row from 101, b = 0.2 gives one bat; b = 0.5 fails, so c is drawn and up to 0.6 gives
    // two.
    if (rule.bBats > 0 && b <= rule.bAtMost) return rule.bBats;
    if (rule.cBats > 0 && drawC() <= rule.cAtMost) return rule.cBats;
    return 0;
}

int EndlessWaveTable::MaxArchers() {
    size_t most = 0;
    for (const Row& row : Rows())
        for (const Choice& choice : row.choices)
            most = std::max(most, choice.kinds.size());
    return static_cast<int>(most);
}
