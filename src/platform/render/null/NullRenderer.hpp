#pragma once

#include "platform/render/Renderer.hpp"

#include <functional>

namespace engine {

// The backend of headless runs and tests: paints nothing, keeps the last frame's draw list
// and the hidden part of the last scene's warm-up for inspection and measures text with fixed glyph
// proportions (an average glyph is half as wide as the size, a line 1.2 sizes high), or with
// the measure it is given (a test that needs the real fonts' metrics).
class NullRenderer final : public Renderer {
  public:
    using Measure = std::function<Vector2(const TextRun&)>;
    NullRenderer() = default;
    explicit NullRenderer(Measure measure) : measure_(std::move(measure)) {}

    void Present(const DrawList& frame) override;
    Vector2 MeasureText(const TextRun& run) override;
    void Warm(const DrawList& shown, const DrawList& hidden) override;

    const DrawList& lastFrame() const { return last_; }
    int framesPresented() const { return frames_; }
    const DrawList& lastWarmHidden() const { return warmHidden_; }
    int warmUps() const { return warmUps_; }

  private:
    Measure measure_;
    DrawList last_;
    int frames_ = 0;
    DrawList warmHidden_;
    int warmUps_ = 0;
};

} // namespace engine
