/*
 * Finds an island's rule set by scanning the scene, taking the first match.
 */
#include "battle/campaign/CampaignRules.hpp"

#include "platform/engine/GameObject.hpp"

CampaignRules* CampaignRules::ForIsland(int island) {
    for (CampaignRules* rules : engine::FindObjectsOfType<CampaignRules>())
        if (rules->IslandNo() == island) return rules;
    return nullptr;
}
