#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Routine.hpp"

// The head zone of a figure: reports hostile arrows, a small dragon's fire and a bat's bite to
// the figure, and pops its "headshotText" after an arrow.
class HeadScript : public engine::Behaviour {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // The "headshotText" of the figure pops up for 0.5 s.
    engine::Routine PopRoutine();
};
