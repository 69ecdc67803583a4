/*
 * Gathers what the world shows each frame and hands it to the backend. Render resets the lists and
 * lets the drawables fill them; EndFrame has to follow it, since it presents that list and closes
 * the warm-up that Render opened.
 */
#include "platform/render/RenderModule.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Drawable.hpp"

namespace engine {

RenderModule::RenderModule(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderModule* RenderModule::Current() {
    return World::HasCurrent() ? Runtime::Current().GetModule<RenderModule>() : nullptr;
}

void RenderModule::PumpEvents() {
    renderer_->PumpEvents();
}

void RenderModule::Render() {
    const Camera* camera = Camera::main();
    frame_.Clear(camera ? camera->backgroundColor : Color::black());
    const int scene = SceneManager::GetActiveScene().handle;
    // A changed handle marks a scene's first frame. It is stored before the camera check, so a
    // first frame without a camera still uses up the scene's one warm-up.
    warming_ = scene != sceneHandle_;
    sceneHandle_ = scene;
    if (warming_) hidden_.Clear(frame_.background);
    if (!camera) return;
    for (const Drawable* d : FindObjectsOfType<Drawable>(warming_)) {
        if (d->isActiveAndEnabled())
            d->Submit(frame_, *camera);
        else
            d->Submit(hidden_, *camera);
    }
    frame_.SortWorld();
}

void RenderModule::EndFrame() {
    if (warming_) {
        // Preparing comes before Present, so the first frame is painted with its pictures ready.
        renderer_->Warm(frame_, hidden_);
        hidden_.Clear(frame_.background);
        warming_ = false;
    }
    renderer_->Present(frame_);
}

} // namespace engine
