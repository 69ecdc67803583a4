/*
 * Turns linear progress t into eased progress with one polynomial per curve; InBack dips below 0
 * and OutBack rises above 1 on the way.
 */
#include "battle/Ease.hpp"

namespace {
constexpr float kBack = 1.70158f;
}

float Evaluate(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::InCubic:
        return t * t * t;
    }
    return t;
}
