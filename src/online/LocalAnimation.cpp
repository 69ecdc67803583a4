/*
 * Reads the player's position once on waking and reapplies it, plus the offset, at a fixed depth
 * after each frame's updates.
 */
#include "online/LocalAnimation.hpp"

#include "online/MultiGameContPhoton.hpp"

namespace {
constexpr float kDepth = -1.0f;
}

void LocalAnimation::Awake() {
    if (const MultiGameContPhoton* duel = MultiGameContPhoton::instance())
        playerPos = duel->PlayerPos();
    LateUpdate();
}

void LocalAnimation::LateUpdate() {
    transform().SetPosition({playerPos.x + offset.x, playerPos.y + offset.y, kDepth});
}
