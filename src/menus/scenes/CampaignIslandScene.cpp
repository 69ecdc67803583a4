/*
 * Hands the campaign scene to the shared placeholder builder with key MENU_CAMPAIGN.
 */
#include "menus/MenuScenes.hpp"

#include "menus/scenes/PlaceholderScene.hpp"

void BuildCampaignIslandScene() {
    BuildPlaceholderScene("MENU_CAMPAIGN", false);
}
