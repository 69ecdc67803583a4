/*
 * Registers its calls on Awake, but only once ClaimInstance has succeeded.
 */
#include "battle/CampaignAManager.hpp"

void CampaignAManager::Awake() {
    if (ClaimInstance()) RegisterCalls();
}
