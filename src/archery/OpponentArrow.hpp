#pragma once

#include "archery/ArrowBody.hpp"
#include "platform/engine/Template.hpp"

// The arrow on an opponent's bow: it waits a random 1 to 4 s of game time from its first frame,
// has the archer draw the bow during the last throwAnimTime of the wait, then flies off up and
// to the left with the force its archer chooses.
class OpponentArrow : public ArrowBody {
  public:
    // Template data.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;

    // Seconds from the first frame to the launch.
    float randomWaitTime = 0.0f;
    // Set by the archer.
    float throwAnimTime = 0.8f;
    float headShotSpeed = 0.0f;
    engine::Ref<engine::GameObject> enemyGO;
    bool isBowAnimPlaying = false;

    // The aim while on the bow, and the launch's direction: up and to the left.
    static constexpr engine::Vector3 kAim{-0.5f, 0.5f, 0.0f};
    static constexpr float kMinWait = 1.0f;
    static constexpr float kMaxWait = 4.0f;

    // The launch.
    virtual void ThrowArrow() = 0;

  protected:
    void Start() override;

    // Has the archer draw its bow.
    virtual void DrawBow() = 0;
    // A frame on the bow: aims, draws the bow late in the wait and shoots at its end.
    void WaitOnBow();
    // The launch: the force (-0.5 F, 0.5 F) for one step, with its sound.
    void Shoot(float force);
};
