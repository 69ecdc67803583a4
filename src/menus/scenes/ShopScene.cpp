/*
 * Builds the shop screen as a placeholder with the coming-soon notice.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildShopScene() {
    BuildPlaceholderScene("MENU_SHOP", false);
}
