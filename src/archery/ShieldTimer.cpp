/*
 * Sets the shield's alpha from the share of time left, then counts the time down.
 */
#include "archery/ShieldTimer.hpp"

#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

void ShieldTimer::Update() {
    if (auto* sr = shieldSR.get()) {
        // A zero duration counts as no time left, which avoids dividing by zero.
        const float r = totalTime > 0.0f ? timeLeft / totalTime : 0.0f;
        sr->color = {1.0f, 1.0f, 1.0f, AlphaAt(r)};
    }
    timeLeft -= engine::Time::deltaTime();
}
