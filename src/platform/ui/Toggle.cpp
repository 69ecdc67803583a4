/*
 * Flips an on/off state by click or by call, with Set bringing the check mark, group and listeners
 * into line.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    // The others go off before this toggle's listeners run, and isOn_ is already set by then.
    if (on && group) group->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    if (graphic && graphic->enabled() != isOn_) graphic->SetEnabled(isOn_);
}

} // namespace engine
