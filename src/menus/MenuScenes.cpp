/*
 * Ties scene names to the functions that build them and hands the shop panel its builder, so a
 * load by name, such as LoadScene("Shop"), ends in BuildShopScene.
 */
#include "menus/MenuScenes.hpp"

#include "core/ShopPanel.hpp"
#include "menus/campaign/CampaignScenes.hpp"
#include "menus/templates/MenuArcherTemplates.hpp"
#include "menus/templates/MenuTemplates.hpp"
#include "platform/engine/Scene.hpp"

void RegisterMenuScenes() {
    MenuTemplates::Register();
    MenuArcherTemplates::Register();
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
    RegisterCampaignScenes();
    engine::SceneManager::Register("Shop", BuildShopScene);
    ShopPanel::Register(BuildShopPanel);
    engine::SceneManager::Register("Profile", BuildProfileScene);
}
