#pragma once

#include <array>
#include <functional>
#include <string_view>

// The wave of every campaign level: how many enemies, and how each one's kind is picked.
// Kinds are the names the battle controller's InstantiateCampaignEnemy takes ("green", "yellow",
// "red", "bogatyr", "janissary", "templar", "templarBoss", "templarBossBig", "bat", "dragon").
class CampaignWaveTable {
  public:
    enum class Pick {
        One,     // kinds[0]
        Half,    // one draw: below 0.5 kinds[0], else kinds[1]
        Tri,     // a draw below 0.34 kinds[0]; else a new draw below 0.67 kinds[1], else kinds[2]
        Cascade, // a new draw per test: green, yellow, red, bogatyr, janissary, else templar
    };
    enum class Extra {
        None,
        SecondBatLater,   // one more bat by the delayed call kSecondBatCall
        DragonAtLastKill, // from a score of target - 1 on, one dragon in place of the wave
    };
    struct Wave {
        int count = 1; // enemies, each picked with draws of its own
        Pick pick = Pick::One;
        std::array<std::string_view, 3> kinds{};
        Extra extra = Extra::None;
    };
    using Draw = std::function<float()>;
    using Spawn = std::function<void(std::string_view kind)>;

    static constexpr std::string_view kSecondBatCall = "InstantiateCampaignEnemyBat";
    static constexpr float kSecondBatDelay = 1.0f;

    // The wave of a level on an island (0 map A: 1-30, 1 map B: 1-30, 2 map C: 31-60), or
    // nullptr for a level the island does not play.
    static const Wave* For(int island, int level);
    // One kind by the wave's pick rule, with fresh draws.
    static std::string_view PickKind(const Wave& wave, const Draw& draw);
    // Spawns the wave at a score: each enemy's kind is picked right before its spawn call,
    // so draws made inside a spawn come between the picks. The extra bat is the caller's.
    static void SpawnWave(const Wave& wave, int score, int target, const Draw& draw,
                          const Spawn& spawn);
};
