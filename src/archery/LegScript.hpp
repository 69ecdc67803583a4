#pragma once

#include "platform/engine/Behaviour.hpp"

// The leg zone of a figure: reports hostile arrows and a bat's bite to the figure.
class LegScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
