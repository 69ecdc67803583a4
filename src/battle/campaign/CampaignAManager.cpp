/*
 * Calls RegisterCalls only when this object gets the singleton slot.
 */
#include "battle/campaign/CampaignAManager.hpp"

void CampaignAManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
