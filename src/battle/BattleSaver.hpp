#pragma once

#include "battle/BattleSnapshot.hpp"
#include "platform/engine/Routine.hpp"

#include <string>
#include <vector>

class BattleControl;
struct BattleData;

// The saved battle: a snapshot of the endless battle ("State...") or of a campaign level
// ("StateCampaign...") in the stored settings, and its restore (score, health, coins, revives,
// spawn points, the enemy arrows in flight).
class BattleSaver {
  public:
    explicit BattleSaver(BattleControl& battle);

    void SaveState();
    void SaveStateCampaign();
    void LoadState();
    void LoadStateCampaign();
    // Whether the campaign level starts from its snapshot.
    bool CampaignRestoreDue() const;
    // Reads the endless snapshot and holds its arrows until ReleaseArrows (the countdown runs
    // between); a save meanwhile keeps them as they were read.
    void LoadEndlessHoldingArrows();
    void ReleaseArrows();

  private:
    void SaveSnapshot(const std::string& prefix);
    // Score, health, coins, revives and saved spawn points; then the arrows in flight.
    void LoadSnapshot(const std::string& prefix);
    // Makes the saved enemy arrows of the last snapshot read.
    void RestoreArrows();

    BattleControl& battle_;
    BattleData& data_;
    // An endless restore has read its snapshot but not yet re-made the arrows in flight.
    bool arrowsPending_ = false;
    std::vector<BattleSnapshot::Arrow> savedArrows_;
};
