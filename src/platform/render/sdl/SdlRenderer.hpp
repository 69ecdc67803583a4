#pragma once

#include "platform/render/Renderer.hpp"
#include "platform/render/sdl/SdlWindow.hpp"

#include <memory>

namespace engine {

class SdlSpriteCache;
class SdlTextCache;

// The desktop backend: paints the frame's draw list into the window with SDL's renderer
// (triangles, textured with the rasterised SVGs, and text), shows it, and then passes the
// window's events to the engine for the next frame. Opening it opens the window.
class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(const WindowOptions& options);
    ~SdlRenderer() override;

    void Present(const DrawList& frame) override;
    Vector2 MeasureText(const TextRun& run) override;

    SdlWindow& window() { return *window_; }

  private:
    void DrawGeometry(const DrawCommand& cmd);
    void DrawText(const DrawCommand& cmd);
    void SetClip(const DrawCommand& cmd);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSpriteCache> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    int outputHeight_ = 0;
};

} // namespace engine
