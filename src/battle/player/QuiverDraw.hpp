#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

// The player's hand fetching the next arrow from the quiver: the hand (child "hand") reaches
// back to the quiver, then brings the arrow (child "arrow") to the bow's arrow spot, turning it
// from upright to the aim. Lasts the battle's quiver-draw time; the battle controller removes
// the object when it is over.
class QuiverDraw : public engine::Behaviour {
  public:
    // Where the arrow is taken from (the quiver's mouth), in world units.
    engine::Vector3 quiverTop;
    float seconds = 1.0f;

  protected:
    void Start() override;
    void Update() override;

  private:
    float startTime_ = 0.0f;
    engine::Vector3 handStart_;
};
