#pragma once

#include "platform/engine/Behaviour.hpp"

// The body zone of a figure: reports hostile arrows and a small dragon's fire to the figure.
class BodyScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
