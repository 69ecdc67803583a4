#pragma once

// What the battle controller asks of a campaign island's rule set. The island managers of
// the battle scene implement it beside their behaviour base; the one whose island is being
// played takes over the wave decision and hears of the score.
class CampaignRules {
  public:
    virtual ~CampaignRules() = default;

    // 0 map A, 1 map B, 2 map C.
    virtual int IslandNo() const = 0;
    // A wave is due (every spawn point free, no bat left): spawn the level's next wave or
    // declare the victory.
    virtual void InstantiateActiveEnemies(int score) = 0;
    // The kill bar follows the score.
    virtual void ChangeSliderValue(int score) = 0;
    // The bats' kill shares collected in the current wave.
    virtual float Bat2ManTotal() const = 0;
    virtual void SetBat2ManTotal(float total) = 0;

    // The live rule set of that island in the running scene, or nullptr.
    static CampaignRules* ForIsland(int island);
};
