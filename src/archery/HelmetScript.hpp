#pragma once

#include "platform/engine/Behaviour.hpp"

// On a helmet: once it has fallen below y -10 it is taken off whatever wears it and removed.
class HelmetScript : public engine::Behaviour {
  public:
    static constexpr float kRemoveBelowY = -10.0f;

  protected:
    void Update() override;
};
