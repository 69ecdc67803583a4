/*
 * Tracks whether a control is held down and picks its tint from that and from IsInteractable,
 * which also asks the groups on the object and above it.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* group = t->gameObject().GetComponent<CanvasGroup>();
            group && !group->interactable)
            return false;
    return true;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g) return;
    // Checked before pressed_, so a control made non-interactable during a press shows the
    // disabled colour.
    if (!IsInteractable())
        g->SetTint(colors.disabledColor);
    else
        g->SetTint(pressed_ ? colors.pressedColor : colors.normalColor);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    // Keeps a control disabled during a press from coming back pressed.
    pressed_ = false;
}

} // namespace engine
