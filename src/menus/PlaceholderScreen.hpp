#pragma once

#include "platform/engine/Behaviour.hpp"

// The stand-in of a screen still to be built: it only leads back to the main menu (its home
// button and the back key) and, on the tutorial's stand-in, on to the real battle.
class PlaceholderScreen : public engine::Behaviour {
  public:
    // Click sound, the main menu, then the banner back.
    void ButtonHome();
    // What the finished tutorial does: stores "TutorialFinished" = 1, plays the click sound
    // and opens the campaign island in campaign mode, else the endless battle.
    void ButtonStartRealBattle();

  protected:
    void Update() override;
};
