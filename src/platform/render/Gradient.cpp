/*
 * Evaluates a colour track and an alpha track at one time and joins the results. SetKeys sorts
 * both by time, which Sample relies on to find the pair of keys around t.
 */
#include "platform/render/Gradient.hpp"

#include "platform/engine/Mathf.hpp"

#include <algorithm>

namespace engine {
namespace {
// Holds the first key's value before it and the last key's after it. Between keys at 0.2 and 0.6,
// t = 0.3 gives u = 0.25. Two keys at one time make a hard step: that time itself yields the
// first, later times start from the second.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get,
             Value (*lerp)(Value, Value, float)) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return lerp(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}
float LerpFloat(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}
Color LerpColor(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
} // namespace

Gradient::Gradient(Color from, Color to) {
    // The alphas need keys of their own, since Evaluate overwrites the alpha of the colour track.
    SetKeys({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const ColorKey& x, const ColorKey& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const AlphaKey& x, const AlphaKey& y) { return x.time < y.time; });
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(
        colorKeys_, t, Color::white(), [](const ColorKey& k) { return k.color; }, &LerpColor);
    c.a = Sample(
        alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; }, &LerpFloat);
    return c;
}

} // namespace engine
