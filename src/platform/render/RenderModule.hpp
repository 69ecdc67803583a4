#pragma once

#include "platform/engine/Module.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"

#include <memory>

namespace engine {

// The world's painting, run by the frame loop. In Render (after LateUpdate) it starts the
// frame's draw list with the main camera's background and every active, enabled Drawable,
// sorted by sorting order; later modules (the interface) append to it; in EndFrame the
// backend paints it. Without a main camera the world part is empty. In the first frame of a
// scene it also fills hidden() with what the scene's inactive objects would paint (later
// modules add their hidden parts), and hands both lists to the backend to prepare.
class RenderModule : public Module {
  public:
    explicit RenderModule(std::unique_ptr<Renderer> renderer);

    // The running one, or nullptr when the runtime has none.
    static RenderModule* Current();

    Renderer& renderer() { return *renderer_; }
    // The list being built this frame (complete after every module's Render).
    DrawList& frame() { return frame_; }
    const DrawList& frame() const { return frame_; }
    // What the scene can show but does not this frame; filled only while warming().
    DrawList& hidden() { return hidden_; }
    bool warming() const { return warming_; }

    void PumpEvents() override;
    void Render() override;
    void EndFrame() override;

  private:
    std::unique_ptr<Renderer> renderer_;
    DrawList frame_;
    DrawList hidden_;
    int sceneHandle_ = 0;
    bool warming_ = false;
};

} // namespace engine
