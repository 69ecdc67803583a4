#pragma once

#include "platform/engine/Vector2.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextRun.hpp"

namespace engine {

// A painting backend: the SDL window, or the null backend of headless runs and tests.
// Nothing but a backend talks to the graphics library.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Paints the frame's draw list and shows it; called once per frame, at its end.
    virtual void Present(const DrawList& frame) = 0;
    // Takes the window's events (input, resizes, quit) into the engine; the frame loop calls it
    // before the frame reads its input.
    virtual void PumpEvents() {}
    // Size in screen pixels that the text takes when painted (all its lines).
    virtual Vector2 MeasureText(const TextRun& run) = 0;
    // A scene was loaded: shown is its first frame, hidden what its inactive objects and
    // panels would paint. The backend prepares those pictures and texts ahead (shown first),
    // so that showing them later never stalls a frame, and keeps them while the scene lasts.
    virtual void Warm(const DrawList& shown, const DrawList& hidden) {
        (void)shown;
        (void)hidden;
    }
};

} // namespace engine
