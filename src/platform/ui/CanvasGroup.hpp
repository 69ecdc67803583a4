#pragma once

#include "platform/engine/Component.hpp"

namespace engine {

// Fades and locks a whole branch of the interface: alpha multiplies every graphic below,
// interactable false makes every control below ignore the pointer, blocksRaycasts false
// lets the pointer through.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace engine
