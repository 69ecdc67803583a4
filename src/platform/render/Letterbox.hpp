#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// The largest rectangle of the given width-over-height that fits a window, centred: the
// picture the game draws, with bars on the two sides it does not reach. Pixels, origin at the
// window's top left; an aspect of 0 or less fills the window.
struct Letterbox {
    int x = 0, y = 0, width = 1, height = 1;

    static Letterbox Fit(int windowWidth, int windowHeight, float aspect) {
        const int w = std::max(1, windowWidth), h = std::max(1, windowHeight);
        if (aspect <= 0.0f) return {0, 0, w, h};
        int fw = w, fh = static_cast<int>(std::lround(static_cast<float>(w) / aspect));
        if (fh > h) {
            fh = h;
            fw = static_cast<int>(std::lround(static_cast<float>(h) * aspect));
        }
        fw = std::clamp(fw, 1, w);
        fh = std::clamp(fh, 1, h);
        return {(w - fw) / 2, (h - fh) / 2, fw, fh};
    }
};

} // namespace engine
