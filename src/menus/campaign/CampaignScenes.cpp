/*
 * Ties scene names to the functions that build them, with the chest templates registered first;
 * the three maps share one builder and differ in the config passed to it.
 */
#include "menus/campaign/CampaignScenes.hpp"

#include "menus/campaign/CampaignMapConfig.hpp"
#include "menus/campaign/scenes/CampaignIslandScene.hpp"
#include "menus/campaign/scenes/CampaignMapScene.hpp"
#include "menus/campaign/templates/CampaignTemplates.hpp"
#include "platform/engine/Scene.hpp"

#include <string>

void RegisterCampaignScenes() {
    CampaignTemplates::Register();
    engine::SceneManager::Register("CampaignIsland", BuildCampaignIslandScene);
    // The lambda copies the pointer, which stays valid because each config is a static.
    for (const CampaignMapConfig* map :
         {&CampaignMapConfig::A(), &CampaignMapConfig::B(), &CampaignMapConfig::C()})
        engine::SceneManager::Register(std::string(map->scene),
                                       [map] { BuildCampaignMapScene(*map); });
}
