/*
 * Picks the background sprite once at the start, from the inventory's campaign mode and island
 * number.
 */
#include "battle/BGScript.hpp"

#include "core/InventoryController.hpp"
#include "platform/render/SpriteRenderer.hpp"

void BGScript::Start() {
    engine::SpriteRenderer* renderer = sr.get();
    if (!renderer) return;
    const InventoryController* inventory = InventoryController::instance();
    // Without an inventory the battle counts as endless.
    if (!inventory || !inventory->campaignMode) {
        renderer->sprite = bg3;
        return;
    }
    switch (inventory->campaignIslandNo) {
    case 0:
        renderer->sprite = bg1;
        break;
    case 1:
        renderer->sprite = bg2;
        break;
    case 2:
        renderer->sprite = bg3;
        break;
    // Another island number leaves the renderer's sprite as it was.
    default:
        break;
    }
}
