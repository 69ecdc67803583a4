/*
 * Registers the practice templates first, then the two scene builders under their names.
 */
#include "practice/PracticeScenes.hpp"

#include "platform/engine/Scene.hpp"
#include "practice/templates/PracticeTemplates.hpp"

void RegisterPracticeScenes() {
    PracticeTemplates::Register();
    engine::SceneManager::Register("Training", BuildTrainingScene);
    engine::SceneManager::Register("Tutorial", BuildTutorialScene);
}
