#pragma once

#include "platform/engine/Vector2.hpp"

namespace engine {

// The primary pointer as the interface sees it; positions in screen pixels, origin at the
// bottom left.
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta; // since the previous event
};

// Implemented by interface behaviours that take the pointer. The interface module finds,
// from the topmost raycast target under a press, the nearest handler above it (the target's
// object first) that takes presses and the nearest one that takes drags.
// Press: OnPointerDown, then OnPointerUp, then OnPointerClick when released over the same
// handler. A drag starts once the pointer moves past the drag threshold (at once for
// handlers without one); a press handler other than the drag handler is then let go
// (OnPointerUp, no click). A turn of the wheel goes to the nearest handler above the topmost
// target under the pointer that takes scrolls. Handlers may change and destroy objects.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool TakesPresses() const { return false; }
    virtual bool TakesDrags() const { return false; }
    virtual bool UsesDragThreshold() const { return true; }
    virtual bool TakesScrolls() const { return false; }
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
    // notches: the wheel's turn, y above 0 away from the user.
    virtual void OnScroll(const PointerEvent& /*e*/, Vector2 /*notches*/) {}
};

} // namespace engine
