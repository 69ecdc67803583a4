#pragma once

#include "platform/engine/Behaviour.hpp"

namespace engine {

// Runs the tweens bound to its object (Tween::On), so that they die with the object and
// can be killed together.
class TweenHost final : public Behaviour {
  public:
    Coroutine Run(Routine tween);
    void KillAll() { StopAllCoroutines(); }
};

} // namespace engine
