#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector2.hpp"

namespace engine {
class RectTransform;
class Template;
} // namespace engine

// The icon that flies a reward to its counter: the collect sound, then a copy of the icon
// under the canvas moves from a point of the screen to the counter while it fades, and goes.
class CounterFlight {
  public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kEndAlpha = 0.2f;

    static engine::Routine Fly(const engine::Template* icon, engine::Vector2 fromScreen,
                               engine::Ref<engine::RectTransform> target);
};
