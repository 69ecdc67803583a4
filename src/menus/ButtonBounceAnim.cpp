/*
 * Scales the object with two tweens run one after the other in a coroutine. Start launches the
 * first bounce and, if loop is set by then, a second coroutine that launches the later ones.
 */
#include "menus/ButtonBounceAnim.hpp"

#include "platform/anim/Tween.hpp"
#include "platform/engine/GameObject.hpp"

void ButtonBounceAnim::Start() {
    StartCoroutine(Bounce());
    if (loop) StartCoroutine(Repeat());
}

engine::Routine ButtonBounceAnim::Bounce() {
    // Read anew at each bounce, so loopWaitTime must exceed the full second a bounce takes;
    // otherwise a half-swollen size would be taken for the resting one.
    const engine::Vector3 rest = transform().localScale();
    const engine::Vector3 swollen = maxSize;
    // Named: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    std::function<void(float)> grow = [this, rest, swollen](float k) {
        transform().SetLocalScale(engine::Vector3::LerpUnclamped(rest, swollen, k));
    };
    co_await engine::Tween::Run(kHalfBounceSeconds, engine::Ease::InCubic, std::move(grow));
    // The way back is the way out played backwards.
    std::function<void(float)> shrink = [this, rest, swollen](float k) {
        // At k = 0.5 this is 0.5 cubed, 0.125: most of the shrinking is done early.
        const float out = engine::Tween::Evaluate(engine::Ease::InCubic, 1.0f - k);
        transform().SetLocalScale(engine::Vector3::LerpUnclamped(rest, swollen, out));
    };
    co_await engine::Tween::Run(kHalfBounceSeconds, engine::Ease::Linear, std::move(shrink));
}

engine::Routine ButtonBounceAnim::Repeat() {
    for (;;) {
        co_await engine::WaitForSeconds{loopWaitTime};
        StartCoroutine(Bounce());
    }
}
