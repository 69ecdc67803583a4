#pragma once

#include "platform/engine/Behaviour.hpp"

// Turns its object steadily: the lobby's waiting animation.
class LoadingSpinner : public engine::Behaviour {
  public:
    float degreesPerSecond = -240.0f;

  protected:
    void Update() override;
};
