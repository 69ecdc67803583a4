/*
 * Gives the shared map code map B's settings and forwards the engine's Start and Update to it,
 * with itself as the host.
 */
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "menus/campaign/CampaignMap.hpp"

// The campaign map B: the scene "CampaignMapB".
class UICampaignMapB final : public SingletonBehaviour<UICampaignMapB>, public CampaignMap {
  public:
    UICampaignMapB() : CampaignMap(CampaignMapConfig::B()) {}

  protected:
    void Start() override { SceneEntry(); }
    void Update() override { Frame(); }
    engine::Behaviour& Host() override { return *this; }
};
