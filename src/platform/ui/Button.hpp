#pragma once

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace engine {

// A control that runs its onClick listeners when pressed and released over it while
// interactable.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace engine
