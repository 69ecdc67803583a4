/*
 * Stores the wave of each campaign level as constant rows and turns a row into spawn calls. For
 * picks the island's table and returns a pointer to the level's row; SpawnWave then asks PickKind
 * for one kind per enemy and hands it to the spawn callback. Random draws and spawning both come
 * in as callbacks, so nothing here keeps state between waves. The number and order of draws depend
 * on the row's pick rule.
 */
#include "battle/campaign/CampaignWaveTable.hpp"

#include <span>

namespace {

using Wave = CampaignWaveTable::Wave;
using Pick = CampaignWaveTable::Pick;
using Extra = CampaignWaveTable::Extra;

// These strings reach the battle controller unchanged as enemy kinds, so they must match the names
// it accepts.
constexpr std::string_view G = "green", Y = "yellow", R = "red", B = "bogatyr", J = "janissary",
                           T = "templar", TB = "templarBoss", TBB = "templarBossBig", BAT = "bat",
                           D = "dragon";

constexpr Wave Kind(std::string_view kind, int count = 1, Extra extra = Extra::None) {
    return {count, Pick::One, {kind, {}, {}}, extra};
}
constexpr Wave Half(std::string_view a, std::string_view b, int count = 1) {
    return {count, Pick::Half, {a, b, {}}, Extra::None};
}
constexpr Wave Tri(std::string_view a, std::string_view b, std::string_view c, int count = 1) {
    return {count, Pick::Tri, {a, b, c}, Extra::None};
}
// Leaves the kinds empty because PickKind takes this rule's candidates from its own fixed list.
constexpr Wave Cascade(int count) {
    return {count, Pick::Cascade, {}, Extra::None};
}
// The kind and count apply until one kill is missing; from then on SpawnWave sends a dragon
// instead.
constexpr Wave UntilLastKill(std::string_view kind, int count) {
    return Kind(kind, count, Extra::DragonAtLastKill);
}

// Map A, levels 1 to 30.
constexpr std::array<Wave, 30> kIslandA{
    Kind(G),                             // 1
    Kind(G),                             // 2
    Kind(Y),                             // 3
    Kind(Y),                             // 4
    Half(G, Y),                          // 5
    Kind(G, 2),                          // 6
    Half(G, Y),                          // 7
    Kind(R),                             // 8
    Kind(R),                             // 9
    Half(G, Y, 2),                       // 10
    Kind(BAT, 1, Extra::SecondBatLater), // 11
    Kind(Y),                             // 12
    Kind(R),                             // 13
    Kind(G, 2),                          // 14
    Half(G, R, 2),                       // 15
    Kind(TB),                            // 16
    Kind(Y, 2),                          // 17
    Kind(R),                             // 18
    Half(Y, R, 2),                       // 19
    Kind(G, 2),                          // 20
    Kind(Y, 2),                          // 21
    Kind(TB, 2),                         // 22
    Half(G, R, 2),                       // 23
    Half(G, Y, 2),                       // 24
    Half(G, R),                          // 25
    Kind(TBB),                           // 26
    Half(Y, R),                          // 27
    Kind(Y, 2),                          // 28
    Half(Y, R, 2),                       // 29
    Kind(TBB),                           // 30
};

// Map B, levels 1 to 30.
constexpr std::array<Wave, 30> kIslandB{
    Kind(G),         // 1
    Half(G, Y),      // 2
    Half(Y, R),      // 3
    Kind(R, 2),      // 4
    Kind(T),         // 5
    Kind(T, 2),      // 6
    Half(Y, T),      // 7
    Half(R, T),      // 8
    Half(R, T, 2),   // 9
    Kind(J),         // 10
    Half(G, J, 2),   // 11
    Half(R, J),      // 12
    Tri(G, Y, J),    // 13
    Kind(B),         // 14
    Half(R, B),      // 15
    Half(Y, B, 2),   // 16
    Tri(G, Y, R, 2), // 17
    Kind(Y, 3),      // 18
    Kind(R, 3),      // 19
    Kind(BAT, 3),    // 20
    Kind(J),         // 21
    Kind(T),         // 22
    Kind(TB, 2),     // 23
    Kind(B),         // 24
    Half(B, T),      // 25
    Kind(B, 2),      // 26
    Half(J, B, 2),   // 27
    Tri(J, B, T, 3), // 28
    Cascade(3),      // 29
    Tri(J, B, T, 3), // 30
};

// Map C, levels 31 to 60.
constexpr std::array<Wave, 30> kIslandC{
    Kind(BAT, 3),          // 31
    Kind(G, 3),            // 32
    Kind(B),               // 33
    Kind(D),               // 34
    Half(J, G, 2),         // 35
    Kind(T),               // 36
    Kind(B, 2),            // 37
    Kind(BAT, 4),          // 38
    Kind(Y),               // 39
    Kind(J),               // 40
    Kind(B),               // 41
    Half(J, B, 3),         // 42
    Kind(BAT, 4),          // 43
    Cascade(5),            // 44
    Kind(BAT, 5),          // 45
    Kind(R, 5),            // 46
    Kind(D),               // 47
    UntilLastKill(G, 5),   // 48
    UntilLastKill(Y, 5),   // 49
    UntilLastKill(R, 5),   // 50
    UntilLastKill(T, 5),   // 51
    UntilLastKill(B, 5),   // 52
    UntilLastKill(J, 5),   // 53
    UntilLastKill(BAT, 4), // 54
    Cascade(5),            // 55
    Tri(J, B, R, 2),       // 56
    Kind(G, 5),            // 57
    Kind(BAT, 3),          // 58
    Cascade(5),            // 59
    Kind(D),               // 60
};

// Turns a level into a row index and rejects levels outside the table. With first at 31, level 31
// gives row 0, level 60 gives row 29, and level 61 gives nullptr. The pointer leads into a
// constant table, so it stays valid and the caller must not free it.
const Wave* At(std::span<const Wave> table, int first, int level) {
    const int i = level - first;
    if (i < 0 || i >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(i)];
}

} // namespace

const Wave* CampaignWaveTable::For(int island, int level) {
    switch (island) {
    case 0:
        return At(kIslandA, 1, level);
    case 1:
        return At(kIslandB, 1, level);
    // Levels on this map continue the numbering of map B, so its first row is level 31.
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
        if (draw() < 0.34f) return wave.kinds[0];
        // The second draw is new, so 0.67 applies only to what the first test left over. For even
        // draws from 0 to 1 the shares are about 34%, 44% and 22%.
        return draw() < 0.67f ? wave.kinds[1] : wave.kinds[2];
    case Pick::Cascade: {
        static constexpr std::array<std::pair<float, std::string_view>, 5> steps{
            {{0.17f, G}, {0.34f, Y}, {0.5f, R}, {0.67f, B}, {0.84f, J}}};
        // Because each test draws again, the limits are not slices of one draw. For even draws,
        // green comes up 17% of the time, yellow 0.83 x 0.34, about 28%, and templar, which must
        // fail all five tests, about 1.5%. Reordering the steps changes these odds.
        for (const auto& [below, kind] : steps)
            if (draw() < below) return kind;
        return T;
    }
    }
    // Reached only if pick holds a value outside the enumeration.
    return wave.kinds[0];
}

void CampaignWaveTable::SpawnWave(const Wave& wave, int score, int target, const Draw& draw,
                                  const Spawn& spawn) {
    // The dragon replaces the whole wave, whatever its count: with a target of 20 and a row of
    // five, a score of 18 spawns five enemies and a score of 19 spawns one dragon.
    if (wave.extra == Extra::DragonAtLastKill && score >= target - 1) {
        spawn(D);
        return;
    }
    for (int i = 0; i < wave.count; ++i)
        spawn(PickKind(wave, draw));
}
