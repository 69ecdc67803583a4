#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace engine {

// A control the player presses: tints its target graphic by state and keeps the focus while
// it is the last control pressed.
class Selectable : public Behaviour, public PointerHandler {
  public:
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    // Tinted by state; when empty, the Graphic on the same object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, active and enabled, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Applies the state's tint to the target graphic (the interface module does, per frame).
    void ApplyTint();

    bool TakesPresses() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    // The focus moved to another control (or to none).
    virtual void OnDeselect() {}

  protected:
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

} // namespace engine
