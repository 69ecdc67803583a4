/*
 * Stores what it is handed instead of painting it: Present and Warm copy draw lists and count the
 * calls, and MeasureText works out a text's box by arithmetic unless a measure function was
 * supplied.
 */
#include "platform/render/null/NullRenderer.hpp"

#include <algorithm>
#include <string_view>

namespace engine {
namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

void NullRenderer::Present(const DrawList& frame) {
    last_ = frame;
    ++frames_;
}

void NullRenderer::Warm(const DrawList&, const DrawList& hidden) {
    warmHidden_ = hidden;
    ++warmUps_;
}

Vector2 NullRenderer::MeasureText(const TextRun& run) {
    if (measure_) return measure_(run);
    const float glyph = static_cast<float>(run.pixelSize) * 0.5f;
    const float lineHeight = static_cast<float>(run.pixelSize) * 1.2f;
    float widest = 0.0f;
    int lines = 0;
    std::string_view rest = run.text;
    while (true) {
        const size_t nl = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, nl);
        // Greedy breaking at spaces, as the window backend does.
        float line = 0.0f;
        // An empty paragraph still takes up one line.
        int lineCount = 1;
        std::string_view words = paragraph;
        while (!words.empty()) {
            const size_t sp = words.find(' ');
            const std::string_view word = words.substr(0, sp);
            const float w = static_cast<float>(CodePoints(word)) * glyph;
            const float withSpace = line > 0.0f ? line + glyph + w : w;
            // A break needs something already on the line, so a word wider than wrapWidth stays
            // whole. At pixelSize 20 a glyph is 10 wide: "ab cd" needs 50, and a wrapWidth of 40
            // gives two lines of 20.
            if (run.wrapWidth > 0.0f && line > 0.0f && withSpace > run.wrapWidth) {
                widest = std::max(widest, line);
                line = w;
                ++lineCount;
            } else {
                line = withSpace;
            }
            if (sp == std::string_view::npos) break;
            words = words.substr(sp + 1);
        }
        widest = std::max(widest, line);
        lines += lineCount;
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    return {widest, static_cast<float>(lines) * lineHeight};
}

} // namespace engine
