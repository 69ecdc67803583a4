#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/TextAnchor.hpp"

#include <memory>
#include <string>

namespace engine {

// A piece of text as the backend sets it: UTF-8, in a font at a size in screen pixels.
struct TextRun {
    std::string text;
    std::shared_ptr<const Font> font; // never null once submitted
    int pixelSize = 16;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Lines break at spaces to stay within this many pixels; 0: only at line breaks.
    float wrapWidth = 0.0f;
    // Outline thickness in pixels; 0: none.
    int outlinePixels = 0;
    Color outlineColor = Color::black();
};

} // namespace engine
