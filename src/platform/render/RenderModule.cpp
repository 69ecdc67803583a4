#include "platform/render/RenderModule.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Drawable.hpp"

namespace engine {

RenderModule::RenderModule(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderModule* RenderModule::Current() {
    return World::HasCurrent() ? Runtime::Current().GetModule<RenderModule>() : nullptr;
}

void RenderModule::Render() {
    const Camera* camera = Camera::main();
    frame_.Clear(camera ? camera->backgroundColor : Color::black());
    if (!camera) return;
    for (const Drawable* d : FindObjectsOfType<Drawable>())
        if (d->isActiveAndEnabled()) d->Submit(frame_, *camera);
    frame_.SortWorld();
}

void RenderModule::EndFrame() {
    renderer_->Present(frame_);
}

} // namespace engine
