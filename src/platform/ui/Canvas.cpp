/*
 * Fits a layout made for a reference resolution to the current screen. The size and the layout
 * both derive from scaleFactor, which reads the screen again at each call.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/engine/Mathf.hpp"
#include "platform/engine/Screen.hpp"

#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // Blending logarithms lets doubling and halving cancel out: with a width ratio of 2, a height
    // ratio of 0.5 and a match of 0.5, the factor is 1.
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform::Layout Canvas::layout() const {
    const Vector2 sz = size();
    const float s = scaleFactor();
    const Affine2 toScreen = Affine2::Translate({static_cast<float>(Screen::width()) * 0.5f,
                                                 static_cast<float>(Screen::height()) * 0.5f}) *
                             Affine2::Scale({s, s});
    return {{-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y}, toScreen};
}

} // namespace engine
