#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {

class Toggle;

// At most one of the toggles naming this group is on; with allowSwitchOff false, the one
// that is on cannot be clicked off.
class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff = false;

    // Turns every other live toggle of the group off.
    void NotifyToggleOn(Toggle& on);
    bool AnyTogglesOn() const;
};

} // namespace engine
