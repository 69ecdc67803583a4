#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

// The marker that bounces over the frontier town. Only its height in the map moves, so it
// follows the map when the map scrolls.
class NextTownImageAnim : public engine::Behaviour {
  public:
    // Its place in the map on its first frame (canvas units).
    engine::Vector3 startPos;

  protected:
    void Start() override;

  private:
    engine::Routine Bounce();
};
