/*
 * Joins the shared map code to map A's settings: Start and Update pass to SceneEntry and Frame,
 * and Host returns this component.
 */
#pragma once

#include "core/SingletonBehaviour.hpp"
#include "menus/campaign/CampaignMap.hpp"

// The campaign map A: the scene "CampaignMapA".
class UICampaignMapA final : public SingletonBehaviour<UICampaignMapA>, public CampaignMap {
  public:
    UICampaignMapA() : CampaignMap(CampaignMapConfig::A()) {}

  protected:
    void Start() override { SceneEntry(); }
    void Update() override { Frame(); }
    engine::Behaviour& Host() override { return *this; }
};
