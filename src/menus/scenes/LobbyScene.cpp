/*
 * Hands the lobby scene to the shared placeholder builder with key MENU_MULTI.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildLobbyScene() {
    BuildPlaceholderScene("MENU_MULTI", false);
}
