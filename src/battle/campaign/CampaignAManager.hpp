/*
 * Binds the shared campaign rules to map A: the constructor passes in the island's data, and Start
 * and OnDestroy run the common scene entry and exit.
 */
#pragma once

#include "battle/campaign/CampaignManager.hpp"
#include "core/SingletonBehaviour.hpp"

// The campaign rules of map A: island 0, levels 1 to 30.
class CampaignAManager final : public SingletonBehaviour<CampaignAManager>, public CampaignManager {
  public:
    CampaignAManager() : CampaignManager(IslandA()) {}

  protected:
    void Awake() override;
    void Start() override { SceneEntry(); }
    void OnDestroy() override { SceneExit(); }
    engine::Behaviour& Host() override { return *this; }
};
