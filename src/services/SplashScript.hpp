#pragma once

#include <string_view>

#include "platform/engine/Behaviour.hpp"

// The start-up scene's controller: after 3 seconds it starts the games-service sign-in (when
// the player left it on) and opens the main menu.
class SplashScript : public engine::Behaviour {
  public:
    static constexpr std::string_view kLeaderboardSignedInKey = "lb_signed_in";

  protected:
    void Start() override;

  private:
    engine::Routine Switch2MainSceneRoutine();
};
