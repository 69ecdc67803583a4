/*
 * Keeps a number within its limits and shows it through the anchors of the fill and the handle. A
 * press or drag becomes a share of the control's rectangle, then a value; this route and the
 * setters all end in Set, where value_ is assigned. LateUpdate places the visuals again, so a
 * direct change to the direction or limits shows without a setter call.
 */
#include "platform/ui/Slider.hpp"

#include "platform/engine/GameObject.hpp"

#include <cmath>

namespace engine {

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The limits are sorted for clamping only, as minValue may be the larger one.
    const float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with wholeNumbers, setting 3.2 on a value of 3 tells
    // nobody.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::FollowPointer(Vector2 screen) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const RectTransform::Layout l = rt->layout();
    // Local space makes the share follow the control's own rotation and scale.
    const Vector2 local = l.toScreen.Inverse().Apply(screen);
    const Rect& r = l.rect;
    float n = 0.0f;
    switch (direction) {
    case Direction::LeftToRight:
        n = Mathf::InverseLerp(r.xMin(), r.xMax(), local.x);
        break;
    case Direction::RightToLeft:
        // Swapped edges reverse the share: on a rectangle from -100 to 100, x = 50 gives 0.25 here
        // and 0.75 for LeftToRight.
        n = Mathf::InverseLerp(r.xMax(), r.xMin(), local.x);
        break;
    case Direction::BottomToTop:
        n = Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
        break;
    case Direction::TopToBottom:
        n = Mathf::InverseLerp(r.yMax(), r.yMin(), local.y);
        break;
    }
    SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0.0f, 0.0f}, mx{1.0f, 1.0f};
        // The references pick the axis that follows the value; the other keeps 0 to 1. At 0.3 the
        // fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        float& lo = horizontal ? mn.x : mn.y;
        float& hi = horizontal ? mx.x : mx.y;
        if (reversed)
            lo = 1.0f - n;
        else
            hi = n;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - n : n;
        if (horizontal) {
            handle->anchorMin = {at, 0.0f};
            handle->anchorMax = {at, 1.0f};
        } else {
            handle->anchorMin = {0.0f, at};
            handle->anchorMax = {1.0f, at};
        }
    }
}

void Slider::Start() {
    // Brings the initial value within the limits without telling listeners.
    Set(value_, false);
}

void Slider::LateUpdate() {
    UpdateVisuals();
}

} // namespace engine
