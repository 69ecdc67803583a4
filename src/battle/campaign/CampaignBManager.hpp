/*
 * Binds the shared campaign rules to map B: the base class gets its island data in the constructor
 * and reaches the engine behaviour through Host.
 */
#pragma once

#include "battle/campaign/CampaignManager.hpp"
#include "core/SingletonBehaviour.hpp"

// The campaign rules of map B: island 1, levels 1 to 30.
class CampaignBManager final : public SingletonBehaviour<CampaignBManager>, public CampaignManager {
  public:
    CampaignBManager() : CampaignManager(IslandB()) {}

  protected:
    void Awake() override;
    void Start() override { SceneEntry(); }
    void OnDestroy() override { SceneExit(); }
    engine::Behaviour& Host() override { return *this; }
};
