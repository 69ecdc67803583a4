#pragma once

#include "platform/engine/Vector3.hpp"

#include <map>

namespace engine {
class GameObject;
} // namespace engine

// A player for headless runs: whenever the bow is ready it aims at the nearest enemy (an
// archer's head, a flying creature where it will be, the boss dragon's neck) and shoots with a
// full pull, through the same pointer input a player's mouse gives.
class ScriptedArcher {
  public:
    // Queues this frame's input; call before each frame.
    void Frame();
    int shots() const { return shots_; }

  private:
    enum class Phase { Idle, Pressed, Pulled };
    struct Target {
        engine::Vector3 at;
        engine::Vector3 velocity;
    };
    bool NearestTarget(engine::Vector3 from, Target& out);
    static float AimAngle(engine::Vector3 from, engine::Vector3 to, float force);

    Phase phase_ = Phase::Idle;
    int cooldown_ = 0;
    int shots_ = 0;
    engine::Vector3 press_;
    engine::Vector3 release_;
    // Where each creature was on the frame before, to lead it.
    std::map<const engine::GameObject*, engine::Vector3> seen_;
};
