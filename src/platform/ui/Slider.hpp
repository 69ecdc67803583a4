#pragma once

#include "platform/engine/Object.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the control. The
// fill rectangle is stretched from the start to the value, the handle placed at it.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); tells the listeners when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a share of the range, in [0, 1].
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool TakesDrags() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Set(float v, bool notify);
    void FollowPointer(Vector2 screen);
    void UpdateVisuals();

    float value_ = 0.0f;
};

} // namespace engine
