/*
 * Finds its members by searching for toggles whose group is this one, so it keeps no list.
 */
#include "platform/ui/ToggleGroup.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Switching off does not call back here, so this cannot loop.
    for (Toggle* t : FindObjectsOfType<Toggle>(true))
        if (t != &on && t->group.get() == this && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : FindObjectsOfType<Toggle>(true))
        if (t->group.get() == this && t->isOn()) return true;
    return false;
}

} // namespace engine
