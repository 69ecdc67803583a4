#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"

// Keeps the quiver-draw animation at the player's quiver: the place is taken from the duel
// when the object wakes and held after every frame.
class LocalAnimation : public engine::Behaviour {
  public:
    engine::Vector3 playerPos;
    // From the figure's root to the top of its quiver.
    engine::Vector3 offset{-0.408f, 0.35f, 0.0f};

  protected:
    void Awake() override;
    void LateUpdate() override;
};
