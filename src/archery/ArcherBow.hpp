#pragma once

#include "platform/engine/Quaternion.hpp"

namespace engine {
class GameObject;
}

// An archer's bow as its arrows and its draw from the quiver see it: looks by pull state, its
// turn with the aim, and the arrow lying on it.
class ArcherBow {
  public:
    virtual ~ArcherBow() = default;

    virtual void BowEmpty() = 0;
    virtual void BowPull1() = 0;
    virtual void BowPull2() = 0;
    virtual void BowPull3() = 0;
    virtual void BowPull4() = 0;
    virtual void BowPullShieldActive() = 0;
    virtual void ChangeBowRotation(engine::Quaternion q) = 0;
    // The arrow lying on the bow shown now, or nullptr.
    virtual engine::GameObject* BowArrow() const = 0;

  protected:
    // Turns the bow to the aim q, the head half way, and moves the waiting arrow onto the bow's
    // arrow spot.
    static void TurnWithAim(engine::GameObject* bow, engine::GameObject* head,
                            engine::GameObject* arrow, engine::Quaternion q);

    ArcherBow() = default;
    ArcherBow(const ArcherBow&) = default;
    ArcherBow& operator=(const ArcherBow&) = default;
};
