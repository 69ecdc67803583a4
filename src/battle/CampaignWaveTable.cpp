/*
 * Holds the enemy waves of the three campaign maps and spawns them. For finds a level's entry, and
 * SpawnWave then calls the spawn callback once per enemy with a kind chosen by PickKind.
 * Randomness and the actual spawning come in as callbacks, so nothing here keeps state between
 * waves. Of the extras, only DragonAtLastKill changes what SpawnWave spawns.
 */
#include "battle/CampaignWaveTable.hpp"

#include <span>

namespace {

using Wave = CampaignWaveTable::Wave;
using Pick = CampaignWaveTable::Pick;
using Extra = CampaignWaveTable::Extra;

constexpr std::string_view G = "green", Y = "yellow", R = "red", B = "bogatyr", J = "janissary",
                           T = "templar", TB = "templarBoss", TBB = "templarBossBig", BAT = "bat",
                           D = "dragon";

constexpr Wave One(std::string_view kind, int count = 1, Extra extra = Extra::None) {
    return {count, Pick::One, {kind, {}, {}}, extra};
}
constexpr Wave Half(std::string_view a, std::string_view b, int count = 1) {
    return {count, Pick::Half, {a, b, {}}, Extra::None};
}
constexpr Wave Tri(std::string_view a, std::string_view b, std::string_view c, int count = 1) {
    return {count, Pick::Tri, {a, b, c}, Extra::None};
}
// The kinds stay empty because PickKind has its own fixed list for a cascade.
constexpr Wave Cascade(int count) {
    return {count, Pick::Cascade, {}, Extra::None};
}
constexpr Wave UntilLastKill(std::string_view kind, int count) {
    return One(kind, count, Extra::DragonAtLastKill);
}

// Map A, levels 1 to 30.
constexpr std::array<Wave, 30> kIslandA{
    One(G),        One(G),          One(Y),       One(Y),          Half(G, Y),
    One(G, 2),     Half(G, Y),      One(R),       One(R),          Half(G, Y, 2),
    One(BAT, 1, Extra::SecondBatLater),
    One(Y),        One(R),          One(G, 2),    Half(G, R, 2),   One(TB),
    One(Y, 2),     One(R),          Half(Y, R, 2), One(G, 2),      One(Y, 2),
    One(TB, 2),    Half(G, R, 2),   Half(G, Y, 2), Half(G, R),     One(TBB),
    Half(Y, R),    One(Y, 2),       Half(Y, R, 2), One(TBB),
};

// Map B, levels 1 to 30.
constexpr std::array<Wave, 30> kIslandB{
    One(G),           Half(G, Y),       Half(Y, R),       One(R, 2),        One(T),
    One(T, 2),        Half(Y, T),       Half(R, T),       Half(R, T, 2),    One(J),
    Half(G, J, 2),    Half(R, J),       Tri(G, Y, J),     One(B),           Half(R, B),
    Half(Y, B, 2),    Tri(G, Y, R, 2),  One(Y, 3),        One(R, 3),        One(BAT, 3),
    One(J),           One(T),           One(TB, 2),       One(B),           Half(B, T),
    One(B, 2),        Half(J, B, 2),    Tri(J, B, T, 3),  Cascade(3),       Tri(J, B, T, 3),
};

// Map C, levels 31 to 60.
constexpr std::array<Wave, 30> kIslandC{
    One(BAT, 3),           One(G, 3),             One(B),
    One(D),                Half(J, G, 2),         One(T),
    One(B, 2),             One(BAT, 4),           One(Y),
    One(J),                One(B),                Half(J, B, 3),
    One(BAT, 4),           Cascade(5),            One(BAT, 5),
    One(R, 5),             One(D),                UntilLastKill(G, 5),
    UntilLastKill(Y, 5),   UntilLastKill(R, 5),   UntilLastKill(T, 5),
    UntilLastKill(B, 5),   UntilLastKill(J, 5),   UntilLastKill(BAT, 4),
    Cascade(5),            Tri(J, B, R, 2),       One(G, 5),
    One(BAT, 3),           Cascade(5),            One(D),
};

// Levels start at first, not at 0: on map C level 31 is entry 0 and level 60 entry 29, while 61
// gives nullptr.
const Wave* At(std::span<const Wave> table, int first, int level) {
    const int i = level - first;
    if (i < 0 || i >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(i)];
}

} // namespace

// The pointer leads into a constant table, so it stays valid and the caller must not free it. An
// unknown island or level gives nullptr, which has to be checked before SpawnWave.
const Wave* CampaignWaveTable::For(int island, int level) {
    switch (island) {
    case 0:
        return At(kIslandA, 1, level);
    case 1:
        return At(kIslandB, 1, level);
    case 2:
        return At(kIslandC, 31, level);
    default:
        return nullptr;
    }
}

std::string_view CampaignWaveTable::PickKind(const Wave& wave, const Draw& draw) {
    switch (wave.pick) {
    case Pick::One:
        return wave.kinds[0];
    case Pick::Half:
        return draw() < 0.5f ? wave.kinds[0] : wave.kinds[1];
    case Pick::Tri:
        // The second test makes a new draw, so 0.67 applies only to what the first test left over.
        // With even draws from 0 to 1 the shares are about 34, 44 and 22 percent.
        if (draw() < 0.34f) return wave.kinds[0];
        return draw() < 0.67f ? wave.kinds[1] : wave.kinds[2];
    // Each step draws anew, so a threshold is the chance of stopping at that step and not a slice
    // of one draw. With even draws from 0 to 1, green comes up 17 percent of the time, yellow 0.83
    // * 0.34, about 28 percent, and the templar after five misses only about 1.5 percent.
    case Pick::Cascade: {
        static constexpr std::array<std::pair<float, std::string_view>, 5> steps{
            {{0.17f, G}, {0.34f, Y}, {0.5f, R}, {0.67f, B}, {0.84f, J}}};
        for (const auto& [below, kind] : steps)
            if (draw() < below) return kind;
        return T;
    }
    }
    // Reached only when pick holds none of the listed values, since each case returns.
    return wave.kinds[0];
}

void CampaignWaveTable::SpawnWave(const Wave& wave, int score, int target, const Draw& draw,
                                  const Spawn& spawn) {
    // One kill short of the target, a lone dragon replaces the whole wave: with a target of 20
    // this starts at score 19, and wave.count is ignored.
    if (wave.extra == Extra::DragonAtLastKill && score >= target - 1) {
        spawn(D);
        return;
    }
    // The kind is picked anew for each enemy, so one wave can mix kinds.
    for (int i = 0; i < wave.count; ++i)
        spawn(PickKind(wave, draw));
}
