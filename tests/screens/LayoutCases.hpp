#pragma once

#include "platform/render/Letterbox.hpp"
#include "platform/render/sdl/SdlTextCache.hpp"
#include "support/Harness.hpp"

namespace testing_support {

// The window shapes a layout must hold at: a large landscape one and a small portrait one.
struct Shape {
    const char* name;
    int windowWidth, windowHeight;
};
inline constexpr Shape kShapes[] = {{"Large", 2560, 1440}, {"Small", 600, 900}};

inline constexpr int kLanguageCount = 17;

// One set of fonts for the process (SDL_ttf starts once).
inline engine::SdlTextCache& LayoutFonts() {
    static engine::SdlTextCache fonts(nullptr);
    return fonts;
}

// The game's picture at a window of that shape, its texts measured with the real fonts.
inline Harness::Options LayoutOptions(const Shape& shape) {
    Harness::Options o;
    const auto picture =
        engine::Letterbox::Fit(shape.windowWidth, shape.windowHeight, 16.0f / 9.0f);
    o.width = picture.width;
    o.height = picture.height;
    o.measureText = [](const engine::TextRun& run) { return LayoutFonts().Measure(run); };
    return o;
}

} // namespace testing_support
