/*
 * Runs the shared map code with map C's settings, so its towns are 31 to 60; the engine's
 * callbacks are only passed on.
 */
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "menus/campaign/CampaignMap.hpp"

// The campaign map C: the scene "CampaignMapC".
class UICampaignMapC final : public SingletonBehaviour<UICampaignMapC>, public CampaignMap {
  public:
    UICampaignMapC() : CampaignMap(CampaignMapConfig::C()) {}

  protected:
    void Start() override { SceneEntry(); }
    void Update() override { Frame(); }
    engine::Behaviour& Host() override { return *this; }
};
