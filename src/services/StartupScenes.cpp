/*
 * Lets the scene manager build the splash scene by name.
 */
#include "services/StartupScenes.hpp"

#include "platform/engine/Scene.hpp"

void RegisterStartupScenes() {
    engine::SceneManager::Register("SplashScreen", BuildSplashScreenScene);
}
