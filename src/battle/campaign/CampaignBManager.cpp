/*
 * Calls RegisterCalls only when this object gets the singleton slot.
 */
#include "battle/campaign/CampaignBManager.hpp"

void CampaignBManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
