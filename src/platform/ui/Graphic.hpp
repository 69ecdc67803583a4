#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Rect.hpp"

namespace engine {

class RectTransform;
struct DrawCommand;
struct UiDrawContext;

// Something the interface paints in its object's rectangle. A raycast target catches the
// pointer: it counts for the pointer-over-interface test and passes presses to the controls
// on its object and above it.
class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour painted: colour times the tint of the control driving it.
    Color drawnColor() const;
    // Set by a Selectable to show its state (pressed, disabled).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    // Adds this frame's commands; called by the interface module in hierarchy order.
    virtual void Populate(UiDrawContext& context) const = 0;
    // Whether a point of the element's own space catches the pointer.
    virtual bool Hit(Vector2 local, Rect rect) const { return rect.Contains(local); }

  protected:
    // A command of this graphic with its source, object, clip and order filled in.
    DrawCommand NewCommand(const UiDrawContext& context) const;

  private:
    Color tint_ = Color::white();
};

} // namespace engine
