/*
 * Builds the training screen as a placeholder with the coming-soon notice.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildTrainingScene() {
    BuildPlaceholderScene("MENU_TRAINING", false);
}
