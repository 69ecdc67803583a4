/*
 * Turns a text element into one draw command for the renderer. Sizes in canvas units become pixels
 * through the layout's scale, a best-fit search may then replace the font size, and the box is
 * placed by the layout's corner and axes. Empty text, or a size that rounds to less than one
 * pixel, adds no command.
 */
#include "platform/ui/Text.hpp"

#include "platform/render/DrawCommand.hpp"
#include "platform/ui/UiDrawContext.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::Populate(UiDrawContext& context) const {
    if (text.empty()) return;
    const Affine2& m = context.layout.toScreen;
    // The axis lengths are the pixels per canvas unit, whatever the rotation.
    const float sx = m.axisX().magnitude(), sy = m.axisY().magnitude();
    const Rect& r = context.layout.rect;
    const Vector2 box{r.width * sx, r.height * sy};

    TextRun run;
    run.text = text;
    run.font = font ? font : Font::Default();
    run.alignment = alignment;
    run.wrapWidth = wrap ? box.x : 0.0f;
    run.outlineColor = outlineColor;
    // The outline fades with the text: alpha 0.8 with a drawn alpha of 0.5 and a context alpha of
    // 0.5 gives 0.2.
    run.outlineColor.a *= drawnColor().a * context.alpha;
    auto pixels = [&](float canvasUnits) {
        return static_cast<int>(std::lround(canvasUnits * sy));
    };
    run.pixelSize = pixels(static_cast<float>(fontSize));
    if (resizeTextForBestFit && context.renderer) {
        auto measure = [&](int size) {
            // A copy of the run, so wrapping and font count in the measurement as they will in the
            // drawing.
            TextRun probe = run;
            probe.pixelSize = pixels(static_cast<float>(size));
            return context.renderer->MeasureText(probe);
        };
        auto fits = [&](int size) {
            const Vector2 need = measure(size);
            // Half a pixel of slack keeps rounding from rejecting a size that fits.
            return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
        };
        // The largest size that fits: text grows about in proportion to its size, so the
        // size measured at the maximum gives a guess, corrected one step at a time.
        const int lo = resizeTextMinSize, hi = std::max(resizeTextMinSize, resizeTextMaxSize);
        // Kept when even the smallest size does not fit; the text then overflows.
        int best = lo;
        if (fits(lo) && lo < hi) {
            const Vector2 atMax = measure(hi);
            float share = 1.0f;
            if (atMax.x > 0.0f) share = std::min(share, (box.x + 0.5f) / atMax.x);
            if (atMax.y > 0.0f) share = std::min(share, (box.y + 0.5f) / atMax.y);
            // If size 40 measures 400 pixels wide in a box of 200, the share is 200.5 / 400 and
            // the guess is 20.
            best = std::clamp(static_cast<int>(std::floor(static_cast<float>(hi) * share)), lo, hi);
            // Steps down to a size that fits, then up while the next one still does; wrapped text
            // does not grow in strict proportion, so the guess can miss either way.
            while (best > lo && !fits(best))
                --best;
            while (best < hi && fits(best + 1))
                ++best;
        }
        run.pixelSize = pixels(static_cast<float>(best));
    }
    if (run.pixelSize < 1) return;
    run.outlinePixels =
        outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * sy))) : 0;

    DrawCommand cmd = NewCommand(context);
    cmd.source = DrawSource::Text;
    cmd.text = std::move(run);
    cmd.origin = m.Apply(r.min());
    // Unit axes carry only the direction, because the font size and box are already in pixels.
    cmd.axisX = m.axisX().normalized();
    cmd.axisY = m.axisY().normalized();
    cmd.boxSize = box;
    const Vector2 corners[4] = {cmd.origin, m.Apply({r.xMax(), r.y}), m.Apply(r.max()),
                                m.Apply({r.x, r.yMax()})};
    cmd.bounds = Rect::MinMax(std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                              std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}),
                              std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x}),
                              std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y}));
    context.list.Add(std::move(cmd));
}

} // namespace engine
