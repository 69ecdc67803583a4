#pragma once

#include "menus/campaign/CampaignMapConfig.hpp"

// The scene of one campaign map: the scrolling island of towns, the balances, the
// fight-again, auto-collect and catch-up popups and, on maps B and C, the chest places.
void BuildCampaignMapScene(const CampaignMapConfig& config);
