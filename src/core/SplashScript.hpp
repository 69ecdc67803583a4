#pragma once

#include "platform/engine/Behaviour.hpp"

// The start-up scene's controller: after 3 seconds it starts the games-service sign-in (when
// the player left it on) and opens the main menu.
class SplashScript : public engine::Behaviour {
  protected:
    void Start() override;

  private:
    engine::Routine _Switch2MainScene();
};
