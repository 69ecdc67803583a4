#include "battle/BattleScenes.hpp"

#include "battle/scenes/CampaignMapScene.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "battle/templates/EnemyTemplates.hpp"
#include "battle/templates/GiftTemplates.hpp"
#include "battle/templates/PlayerTemplates.hpp"
#include "platform/engine/Scene.hpp"

void RegisterBattleScenes() {
    ArrowTemplates::Register();
    PlayerTemplates::Register();
    EnemyTemplates::Register();
    GiftTemplates::Register();
    engine::SceneManager::Register("SingleMain", BuildSingleMainScene);
    engine::SceneManager::Register("CampaignMapA", [] { BuildCampaignMapScene(0); });
    engine::SceneManager::Register("CampaignMapB", [] { BuildCampaignMapScene(1); });
    engine::SceneManager::Register("CampaignMapC", [] { BuildCampaignMapScene(2); });
}
