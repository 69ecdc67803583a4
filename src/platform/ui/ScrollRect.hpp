#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiEvent.hpp"

namespace engine {

// Scrolls its content inside a viewport by dragging, with inertia after release. The content
// is kept covering the viewport (or at its top left edge when smaller). Put a RectMask2D on
// the viewport to clip the content. The mouse wheel scrolls it too (a list that scrolls only
// sideways turns the wheel's vertical turn into a sideways one).
class ScrollRect : public Behaviour, public PointerHandler {
  public:
    Ref<RectTransform> content;
    // Empty: the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Share of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units the content moves per notch of the wheel.
    float scrollSensitivity = 120.0f;
    UiEvent<Vector2> onValueChanged;

    // 0 = left or bottom, 1 = right or top; 0 when the content fits the viewport.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);
    // Content speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool TakesScrolls() const override { return true; }
    void OnScroll(const PointerEvent& e, Vector2 notches) override;

  protected:
    void LateUpdate() override;

  private:
    struct Bounds {
        Rect view;    // the viewport, in the viewport's space
        Rect content; // the content, in the viewport's space
    };
    bool ComputeBounds(Bounds& out) const;
    // Moves the content by a delta in the viewport's space, clamped; true when it moved.
    bool MoveContent(Vector2 delta);
    Vector2 ClampOffset(const Bounds& b, Vector2 delta) const;

    bool dragging_ = false;
    Vector2 velocity_;
    double lastDragTime_ = 0.0;
};

} // namespace engine
