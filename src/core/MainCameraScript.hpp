#pragma once

#include "platform/engine/Behaviour.hpp"

// Sizes the main camera so the visible world is 17.78 units wide on any screen shape.
class MainCameraScript : public engine::Behaviour {
  protected:
    void Awake() override;
};
