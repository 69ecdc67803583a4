/*
 * Calls RegisterCalls only when this object gets the singleton slot.
 */
#include "battle/campaign/CampaignCManager.hpp"

void CampaignCManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
