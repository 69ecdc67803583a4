#pragma once

#include "battle/enemies/EnemyType.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The arrow on an enemy archer's bow. It waits 1 to 4 s of game time from its first frame,
// has the archer draw the bow during the last throwAnimTime of the wait, then flies off up
// and to the left with a force chosen by the archer's kind and spawn point. It knocks the
// player's helmet off, sticks in the player with blood (the player's zones deal the damage),
// or breaks on the raised shield. It vanishes when its archer starts dying.
class EnemyArrowMovement : public engine::Behaviour {
  public:
    // Template data.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;

    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    // True from the launch on; the archer puts a new arrow on its bow then.
    bool isThrown = false;
    engine::Vector3 lookDir;
    float startTime = 0.0f;
    // Seconds from the first frame to the launch.
    float randomWaitTime = 0.0f;
    // Set by the archer.
    float throwAnimTime = 0.8f;
    float headShotSpeed = 0.0f;
    float footShotSpeed = 0.0f;
    engine::Ref<engine::GameObject> enemyGO;
    EnemyType eType = EnemyType::Green;
    bool isBowAnimPlaying = false;
    // The first campaign level of islands 0, 1 and 2 at which the stronger kinds aim at the
    // head.
    int campaignA_HeadShotLevel = 28;
    int campaignB_HeadShotLevel = 26;
    int campaignC_HeadShotLevel = 54;

    // The aim while on the bow: up and to the left.
    static constexpr engine::Vector3 kAim{-0.5f, 0.5f, 0.0f};

    // The launch: the force (-0.5 F, 0.5 F) for one step.
    void ThrowArrow();
    // The launch force F for the archer's kind, spawn point and campaign level.
    float GetSpeedByEnemyType() const;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool AimsLow() const;
    float Draw() const;
};
