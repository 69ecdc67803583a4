#include "platform/anim/Tween.hpp"

#include "platform/engine/Time.hpp"

#include <algorithm>

namespace engine {
namespace {
// Slack in the comparison of clock values, as the frame loop's waits use.
constexpr double kTimeEpsilon = 1e-9;
// The usual overshoot of the back curves (about 10 %).
constexpr float kBack = 1.70158f;
} // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::InBack:
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    }
    return t;
}

Routine Tween::Run(float seconds, Ease ease, std::function<void(float)> apply) {
    if (seconds <= 0.0f) {
        apply(1.0f);
        co_return;
    }
    const double start = Time::timeAsDouble();
    const double end = start + seconds;
    for (;;) {
        co_await NextFrame{};
        const double now = Time::timeAsDouble();
        if (now + kTimeEpsilon >= end) {
            apply(1.0f);
            co_return;
        }
        apply(Evaluate(ease, static_cast<float>((now - start) / seconds)));
    }
}

Routine Tween::Scale(GameObject& target, Vector3 to, float seconds, Ease ease) {
    Ref<GameObject> ref(target);
    const Vector3 from = target.transform().localScale();
    // Named: g++ 12 destroys a lambda temporary inside a co_await expression twice.
    std::function<void(float)> apply = [ref, from, to](float k) {
        if (auto* go = ref.get())
            go->transform().SetLocalScale(Vector3::LerpUnclamped(from, to, k));
    };
    co_await Run(seconds, ease, std::move(apply));
}

Routine Tween::Move(GameObject& target, Vector3 to, float seconds, Ease ease) {
    Ref<GameObject> ref(target);
    const Vector3 from = target.transform().position();
    std::function<void(float)> apply = [ref, from, to](float k) {
        if (auto* go = ref.get()) go->transform().SetPosition(Vector3::LerpUnclamped(from, to, k));
    };
    co_await Run(seconds, ease, std::move(apply));
}

} // namespace engine
