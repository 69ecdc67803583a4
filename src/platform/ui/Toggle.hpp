#pragma once

#include "platform/engine/Object.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace engine {

class ToggleGroup;

// An on/off control; a click flips it. Its graphic (the check mark) shows while it is on.
// In a group, turning one on turns the others off.
class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Changes the state and tells the listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;

  protected:
    void LateUpdate() override;

  private:
    void Set(bool on, bool notify);

    bool isOn_ = false;
};

} // namespace engine
