#pragma once

#include "platform/anim/Tween.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"

// A gentle bob for a coin picture: forever, down 10 units in 1 second (ease-out cubic) and
// back up in 1 second (linear), each leg starting 1 second after the previous one. Only its
// height changes: after each frame's updates its local x and z return to where they began.
class CoinCollectAnim : public engine::Behaviour {
  public:
    static constexpr float kDrop = 10.0f;
    static constexpr float kLegSeconds = 1.0f;

    engine::Vector3 startPos; // world position on the first frame
    engine::Vector3 localPos; // local position on the first frame

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Routine Loop();
    engine::Routine MoveToHeight(float y, float seconds, engine::Ease curve);
};
