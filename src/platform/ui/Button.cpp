/*
 * Passes a click on to the listeners only while interactable.
 */
#include "platform/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
