#pragma once

#include <string_view>

// The reward chest's templates: "Campaign/closedChest" (a button) and "Campaign/openedChest"
// (with "DiamondImage" and "CoinImage", each with its amount in "Text").
class CampaignTemplates {
  public:
    static constexpr std::string_view kClosedChest = "Campaign/closedChest";
    static constexpr std::string_view kOpenedChest = "Campaign/openedChest";
    static constexpr float kChestSize = 130.0f;

    static void Register();
};
