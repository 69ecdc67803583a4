/*
 * Registers the templates before the scene builders, because building a scene loads its templates
 * by name.
 */
#include "online/OnlineScenes.hpp"

#include "online/scenes/FriendsPanel.hpp"
#include "online/templates/OnlineTemplates.hpp"
#include "platform/engine/Scene.hpp"

void RegisterOnlineScenes() {
    OnlineTemplates::Register();
    FriendsPanel::RegisterTemplates();
    engine::SceneManager::Register("Lobby", BuildLobbyScene);
    engine::SceneManager::Register("MultiMain", BuildMultiMainScene);
}
