#pragma once

// The chance that bats come in place of a campaign enemy, by island and level. -1 means never:
// bats come when a fresh value draw is at most the chance.
class CampaignBatChance {
  public:
    static float For(int island, int level);
};
