/*
 * Runs a timed change by waiting a frame, easing the elapsed share of the time and handing it to a
 * callback. Scale and Move build that callback around Run, interpolating from the value read when
 * their routine begins.
 */
#include "battle/Tween.hpp"

#include "platform/engine/Time.hpp"

engine::Routine Tween::Run(float seconds, Ease ease, std::function<void(float)> apply) {
    if (seconds <= 0.0f) {
        apply(1.0f);
        co_return;
    }
    // Timed as WaitForSeconds is, so a tween and a wait of the same length end together.
    const double start = engine::Time::timeAsDouble();
    const double end = start + seconds;
    for (;;) {
        co_await engine::NextFrame{};
        const double now = engine::Time::timeAsDouble();
        // The slack absorbs rounding in the clock; without it a tween could last one frame longer
        // than a wait of equal length.
        if (now + kTimeEpsilon >= end) {
            apply(1.0f);
            co_return;
        }
        // Starting at 10 s with 0.5 s to run, a clock of 10.25 gives 0.5, which OutQuart turns
        // into 0.9375.
        apply(Evaluate(ease, static_cast<float>((now - start) / seconds)));
    }
}

engine::Routine Tween::Scale(engine::GameObject& target, engine::Vector3 to, float seconds,
                             Ease ease) {
    engine::Ref<engine::GameObject> ref(target);
    const engine::Vector3 from = target.transform().localScale();
    // Named: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    std::function<void(float)> apply = [ref, from, to](float k) {
        // Unclamped interpolation lets a Back curve carry the scale past its target.
        if (auto* go = ref.get())
            go->transform().SetLocalScale(engine::Vector3::LerpUnclamped(from, to, k));
    };
    co_await Run(seconds, ease, std::move(apply));
}

engine::Routine Tween::Move(engine::GameObject& target, engine::Vector3 to, float seconds,
                            Ease ease) {
    engine::Ref<engine::GameObject> ref(target);
    const engine::Vector3 from = target.transform().position();
    std::function<void(float)> apply = [ref, from, to](float k) {
        if (auto* go = ref.get())
            go->transform().SetPosition(engine::Vector3::LerpUnclamped(from, to, k));
    };
    co_await Run(seconds, ease, std::move(apply));
}
