#pragma once

#include "platform/engine/Vector2.hpp"

#include <string>
#include <string_view>
#include <vector>

// A running battle kept in the stored settings so that the next battle resumes it: the
// endless battle under the prefix "State", a campaign level under "StateCampaign". Every
// value is written with its digest companions; a missing or tampered value reads as its
// default. Also the markers that say whether a snapshot is to be resumed.
class BattleSnapshot {
  public:
    struct Arrow {
        engine::Vector2 position; // world units
        engine::Vector2 velocity; // world units per second
    };

    static constexpr std::string_view kEndless = "State";
    static constexpr std::string_view kCampaign = "StateCampaign";
    // The most enemy arrows in flight a snapshot brings back.
    static constexpr int kMaxArrows = 64;

    int score = 1;
    int playerHealth = 100;
    // The health bar's maximum at the save; 0 when the snapshot does not record it.
    int maxHealth = 0;
    int coinsEarned = 0;
    float continueCnt = 0.0f;
    // The spawn points of the wave's archers still standing, in wave order.
    std::vector<int> spawnPoints;
    // Enemy arrows in flight.
    std::vector<Arrow> arrows;

    void Save(std::string_view prefix) const;
    // Reads a snapshot for a scene of spawnPointCount spawn points. Out-of-range values are
    // dropped or clamped: spawn points outside [0, spawnPointCount), more entries than spawn
    // points or than kMaxArrows, arrows that are not finite, negative amounts.
    static BattleSnapshot Load(std::string_view prefix, int spawnPointCount);

    // The health to resume with when the bar's maximum is now maxNow: the saved health when
    // the maximum is the same; full when it was full; otherwise the saved health up to
    // maxNow. A snapshot without its maximum maps a saved 100 to 200 when maxNow is 200.
    int HealthFor(int maxNow) const;

    // "StateReturn": an endless battle was left while running (true) or after the game over.
    static void SetEndlessReturn(bool running);
    static bool EndlessReturnPending();
    // "StateCampaignLevel" and "StateCampaignIsland": the campaign snapshot belongs to this
    // level of this island. DiscardCampaign stores level -1 (none) when the kept snapshot is
    // the island's.
    static void KeepCampaign(int island, int level);
    static void DiscardCampaign(int island);
    static int KeptCampaignLevel();
    // Whether a campaign battle of island and level resumes the campaign snapshot: it was
    // kept for that island and level, and the level is still the island's frontier.
    static bool CampaignRestoreDue(int island, int level, int frontier);

  private:
    static std::string Key(std::string_view prefix, std::string_view name);
};
