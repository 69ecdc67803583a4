/*
 * Reads the player's position from the current duel once on waking, then sets its object there
 * plus offset in every LateUpdate.
 */
#include "online/LocalAnimation.hpp"

#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"

namespace {
constexpr float kDepth = -1.0f;
}

void LocalAnimation::Awake() {
    if (const DuelControl* duel = DuelControl::Current()) playerPos = duel->PlayerPos();
    LateUpdate();
}

void LocalAnimation::LateUpdate() {
    transform().SetPosition({playerPos.x + offset.x, playerPos.y + offset.y, kDepth});
}
