#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"

namespace engine {
class RectTransform;
class Template;
} // namespace engine

// The icon that flies a reward to its counter: the collect sound, then a copy of the icon
// under the canvas moves from a point of the screen to the counter while it fades, and goes.
// The copy carries its own flight.
class CounterFlight : public engine::Behaviour {
  public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kEndAlpha = 0.2f;

    static void Launch(const engine::Template* icon, engine::Vector2 fromScreen,
                       const engine::RectTransform* target);

  protected:
    void Update() override;

  private:
    engine::Vector2 from_, to_;
    float elapsed_ = 0.0f;
};
