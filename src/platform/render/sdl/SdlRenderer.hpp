#pragma once

#include "platform/render/Renderer.hpp"
#include "platform/render/sdl/SdlWindow.hpp"

#include <chrono>
#include <memory>
#include <optional>

namespace engine {

class SdlSpriteCache;
class SdlTextCache;

// The desktop backend: paints the frame's draw list into the window with SDL's renderer
// (triangles, textured with the rasterised SVGs, and text), shows it, and then passes the
// window's events to the engine for the next frame. Opening it opens the window. After a
// scene load the window keeps the last picture (for at most a second) until the pictures
// and texts of the new scene's frame are prepared, so no frame stalls on them.
class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(const WindowOptions& options);
    ~SdlRenderer() override;

    void Present(const DrawList& frame) override;
    void PumpEvents() override;
    Vector2 MeasureText(const TextRun& run) override;
    void Warm(const DrawList& shown, const DrawList& hidden) override;

    SdlWindow& window() { return *window_; }
    // Frames painted into the window (not those held after a scene load).
    int framesShown() const { return framesShown_; }

  private:
    void DrawGeometry(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    void SetClip(const DrawCommand& cmd);
    // Whether every picture and text of the frame is at hand; asks for the missing ones.
    bool FrameReady(const DrawList& frame);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSpriteCache> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    int outputHeight_ = 0;
    int framesShown_ = 0;
    std::optional<std::chrono::steady_clock::time_point> holdingSince_;
};

} // namespace engine
