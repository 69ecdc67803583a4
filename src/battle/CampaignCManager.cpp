/*
 * Registers its calls on Awake, but only once ClaimInstance has succeeded.
 */
#include "battle/CampaignCManager.hpp"

void CampaignCManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
