/*
 * Eases a value over time: Run wakes once a frame, turns the elapsed game time into a share of the
 * duration, and passes it through Evaluate to the caller's apply.
 */
#include "menus/MenuTween.hpp"

#include "platform/engine/Time.hpp"

#include <algorithm>

namespace {
// Slack in the comparison of clock values, as the frame loop's waits use.
constexpr double kTimeEpsilon = 1e-9;
// The usual overshoot of the back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float MenuTween::Evaluate(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Curve::InCubic:
        return t * t * t;
    case Curve::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Curve::InBack:
        // Dips below 0 before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so
        // apply has to cope with negative progress.
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Curve::Linear:
        break;
    }
    return t;
}

engine::Routine MenuTween::Run(float seconds, Curve curve, std::function<void(float)> apply) {
    // Also keeps a zero duration out of the division below.
    if (seconds <= 0.0f) {
        apply(1.0f);
        co_return;
    }
    const double start = engine::Time::timeAsDouble();
    const double end = start + seconds;
    for (;;) {
        co_await engine::NextFrame{};
        const double now = engine::Time::timeAsDouble();
        if (now + kTimeEpsilon >= end) {
            apply(1.0f);
            co_return;
        }
        apply(Evaluate(curve, static_cast<float>((now - start) / seconds)));
    }
}
