#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {

// An orthographic camera looking along +z. Screen points are pixels with the origin at the
// bottom left; orthographicSize is half the visible height in world units.
class Camera : public Behaviour {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};

    // Width over height of the screen.
    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main();
};

} // namespace engine
