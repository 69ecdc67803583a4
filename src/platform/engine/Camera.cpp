/*
 * Converts points between world, viewport and screen pixels. Viewport coordinates, 0 to 1 across
 * the visible area, are the middle step: the screen conversions only scale by the pixel size and
 * leave the rest to the viewport ones. Only the camera's position counts, not its rotation.
 */
#include "platform/engine/Camera.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"

namespace engine {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Maps 0..1 to -1..1 before scaling: with orthographicSize 5, a viewport y of 0.75 lies 2.5
    // units above the camera. The z value is the distance in front of the camera.
    return {c.x + (v.x * 2.0f - 1.0f) * halfW, c.y + (v.y * 2.0f - 1.0f) * halfH, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = transform().position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {((w.x - c.x) / halfW + 1.0f) * 0.5f, ((w.y - c.y) / halfH + 1.0f) * 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / static_cast<float>(Screen::width()),
                                 s.y / static_cast<float>(Screen::height()), s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const Vector3 v = WorldToViewportPoint(w);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
            v.z};
}

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (auto* cam = go->GetComponent<Camera>(); cam && cam->enabled()) return cam;
    return nullptr;
}

} // namespace engine
