/*
 * Builds the tutorial screen with its hint and start button.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildTutorialScene() {
    BuildPlaceholderScene("MENU_TUTORIAL", true);
}
