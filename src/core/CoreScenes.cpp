/*
 * Registers the splash screen's builder under its scene name.
 */
#include "core/CoreScenes.hpp"

#include "platform/engine/Scene.hpp"

void RegisterCoreScenes() {
    engine::SceneManager::Register("SplashScreen", BuildSplashScreenScene);
}
