/*
 * Turns a duration and an easing curve into one value per frame. Scale, Move and Alpha read their
 * starting values when they are called, not at the first frame, then hand a setter to Drive, which
 * feeds it eased progress until the end time and stops early when the target is gone. Run is the
 * same loop for a caller's own function. On gives a routine to the target's TweenHost, and Kill
 * stops what that host runs.
 */
#include "platform/anim/Tween.hpp"

#include "platform/anim/TweenHost.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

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
        // Below zero while t is less than kBack / (kBack + 1), about 0.63: t = 0.5 gives 0.25 *
        // (1.351 - 1.702), about -0.088.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        // InBack turned end for end, so it passes 1 before settling: t = 0.5 gives 1 - 0.338 +
        // 0.425, about 1.088.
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
        // Without the slack, a clock value rounded just under the end would cost one more frame.
        if (now + kTimeEpsilon >= end) {
            apply(1.0f);
            co_return;
        }
        // With 2 seconds and OutCubic, 0.5 s after the start is t = 0.25, so apply gets 1 - 0.75
        // cubed, about 0.578.
        apply(Evaluate(ease, static_cast<float>((now - start) / seconds)));
    }
}

namespace {

// Runs apply on the target with the eased progress each frame, as Tween::Run does; ends at
// once when the target is gone.
Routine Drive(Ref<GameObject> target, float seconds, Ease ease,
              std::function<void(GameObject&, float)> apply) {
    std::function<void(float)> step = [target, apply](float k) {
        if (GameObject* go = target.get()) apply(*go, k);
    };
    // Leaving here also keeps the division by seconds below away from zero.
    if (seconds <= 0.0f) {
        step(1.0f);
        co_return;
    }
    const double start = Time::timeAsDouble();
    const double end = start + seconds;
    for (;;) {
        co_await NextFrame{};
        // The target may have been destroyed while the routine was suspended.
        if (!target) co_return;
        const double now = Time::timeAsDouble();
        if (now + kTimeEpsilon >= end) {
            step(1.0f);
            co_return;
        }
        step(Tween::Evaluate(ease, static_cast<float>((now - start) / seconds)));
    }
}

} // namespace

Routine Tween::Scale(GameObject& target, Vector3 to, float seconds, Ease ease) {
    const Vector3 from = target.transform().localScale();
    // The lerp must be unclamped, or the back curves would lose their overshoot.
    return Drive(Ref<GameObject>(target), seconds, ease, [from, to](GameObject& go, float k) {
        go.transform().SetLocalScale(Vector3::LerpUnclamped(from, to, k));
    });
}

Routine Tween::Move(GameObject& target, Vector3 to, float seconds, Ease ease) {
    const Vector3 from = target.transform().position();
    return Drive(Ref<GameObject>(target), seconds, ease, [from, to](GameObject& go, float k) {
        go.transform().SetPosition(Vector3::LerpUnclamped(from, to, k));
    });
}

Routine Tween::Path(GameObject& target, BezierPath path, float seconds, Ease ease) {
    return Drive(Ref<GameObject>(target), seconds, ease,
                 [path = std::move(path)](GameObject& go, float k) {
                     go.transform().SetPosition(path.PointAt(k));
                 });
}

Routine Tween::Alpha(GameObject& target, float to, float seconds, Ease ease) {
    struct Start {
        Ref<SpriteRenderer> sprite;
        float alpha;
    };
    // Each sprite keeps its own start: going to 1, one at 0.2 is at 0.6 when k is 0.5. Sprites
    // destroyed on the way are skipped through their Ref.
    std::vector<Start> starts;
    for (SpriteRenderer* sprite : target.GetComponentsInChildren<SpriteRenderer>(true))
        starts.push_back({Ref<SpriteRenderer>(sprite), sprite->color.a});
    return Drive(Ref<GameObject>(target), seconds, ease,
                 [starts = std::move(starts), to](GameObject&, float k) {
                     for (const Start& s : starts)
                         if (SpriteRenderer* sprite = s.sprite.get())
                             sprite->color.a = s.alpha + (to - s.alpha) * k;
                 });
}

Coroutine Tween::On(GameObject& target, Routine tween) {
    // Tweens of one object share a host, so that a single KillAll reaches them together.
    TweenHost* host = target.GetComponent<TweenHost>();
    if (!host) host = &target.AddComponent<TweenHost>();
    return host->Run(std::move(tween));
}

void Tween::Kill(GameObject& target) {
    if (TweenHost* host = target.GetComponent<TweenHost>()) host->KillAll();
}

} // namespace engine
