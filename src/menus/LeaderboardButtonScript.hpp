#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Button.hpp"

// Sits on the leaderboard button and shows whether the player is signed in to the games
// service: 1 second after its first frame and then every 3 seconds it checks the sign-in,
// dims the button while signed out, remembers the answer in the plain stored flag
// "lb_signed_in" (read at the next start-up) and tells the games-service controller.
class LeaderboardButtonScript : public engine::Behaviour {
  public:
    static constexpr float kFirstCheckSeconds = 1.0f;
    static constexpr float kCheckEverySeconds = 3.0f;
    static constexpr float kSignedOutAlpha = 0.7f;

    engine::Ref<engine::Button> lb;

    void CheckSignIn();

  protected:
    void Start() override;
};
