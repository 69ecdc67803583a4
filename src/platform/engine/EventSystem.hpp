#pragma once

#include "platform/engine/Vector2.hpp"

#include <functional>

namespace engine {

// Whether a pointer is over an interface element. The interface layer installs the hit test;
// with none installed nothing is over the interface.
class EventSystem {
  public:
    // The primary pointer (mouse or touch 0).
    static bool IsPointerOverGameObject();
    // The touch with this finger id; false when no such touch is down.
    static bool IsPointerOverGameObject(int fingerId);
    // Screen point in pixels (origin bottom left) -> over an interactable interface element.
    static void SetHitTest(std::function<bool(Vector2)> hitTest);
};

} // namespace engine
