#include "menus/MenuScenes.hpp"

#include "platform/engine/Scene.hpp"

void RegisterMenuScenes() {
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
}
