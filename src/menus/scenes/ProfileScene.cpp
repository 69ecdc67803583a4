/*
 * Builds the profile screen as a placeholder with the coming-soon notice.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildProfileScene() {
    BuildPlaceholderScene("MENU_PROFILE", false);
}
