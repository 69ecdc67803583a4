/*
 * Registers its calls on Awake, but only once ClaimInstance has succeeded.
 */
#include "battle/CampaignBManager.hpp"

void CampaignBManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
