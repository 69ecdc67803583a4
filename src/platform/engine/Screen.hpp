#pragma once

namespace engine {

// Size in pixels of the picture the game draws: the window less the bars that keep the
// picture's shape (see Letterbox), or the headless screen.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    // Keep the display awake while the game runs.
    static bool neverSleep() { return neverSleep_; }
    static void SetNeverSleep(bool on) { neverSleep_ = on; }

  private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool neverSleep_ = false;
};

} // namespace engine
