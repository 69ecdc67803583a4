/*
 * Binds the shared campaign rules to map C, whose levels continue from 31; scene entry and exit
 * are the common ones, called from Start and OnDestroy.
 */
#pragma once

#include "battle/campaign/CampaignManager.hpp"
#include "core/SingletonBehaviour.hpp"

// The campaign rules of map C: island 2, levels 31 to 60.
class CampaignCManager final : public SingletonBehaviour<CampaignCManager>, public CampaignManager {
  public:
    CampaignCManager() : CampaignManager(IslandC()) {}

  protected:
    void Awake() override;
    void Start() override { SceneEntry(); }
    void OnDestroy() override { SceneExit(); }
    engine::Behaviour& Host() override { return *this; }
};
