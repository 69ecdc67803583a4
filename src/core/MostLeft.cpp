/*
 * Recomputes the anchor every frame, so it follows camera and screen changes; only x comes from
 * the camera, y and z from offset.
 */
#include "core/MostLeft.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"

void MostLeft::Anchor() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const int halfWidth = engine::Screen::width() / 2;
    const engine::Vector3 p = cam->ScreenToWorldPoint({static_cast<float>(-halfWidth), 0.0f, 0.0f});
    transform().SetPosition({p.x + offset.x, offset.y, offset.z});
}
