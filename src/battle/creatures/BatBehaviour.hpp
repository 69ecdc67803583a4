#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace engine {
class Animator;
} // namespace engine

// A flying creature of the battle: a bat, a raven or a small fire-breathing dragon. It enters
// from the right, swoops along a curved path down to the player's side and leaves over the left
// edge; it bites the player's head or legs when it touches them (the player's zones handle
// the tag "Bat"). An arrow of the player kills it for 20 coins. Shot or escaped, it is reported
// once to the battle controller as a finished enemy.
class BatBehaviour : public engine::Behaviour {
  public:
    // Template data: the small dragon, which also breathes fire near the player.
    bool isDragon = false;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Animator> animator;
    bool isDead = false;
    // How much of an enemy this creature counts for, passed on with its report.
    float bat2ManRatio = 1.0f;
    // The small dragon's fire range, and the seconds between two bursts.
    float distance = 10.0f;
    float dragonFireWait = 3.0f;
    bool canFire = true;

    float Bat2ManRatio() const { return bat2ManRatio; }
    void SetBat2ManRatio(float ratio) { bat2ManRatio = ratio; }
    // Lets the small dragon breathe fire again (called by name after a burst).
    void ResetFire() { canFire = true; }

    // Coins a shot creature pays (doubled by the Coin_Magnet item).
    static constexpr int kCoins = 20;
    // The animator's flying state, the one in which the small dragon may start a burst.
    static constexpr const char* kFlyingState = "bat6frame";

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Routine MovementRoutine();
    engine::Routine DieRoutine();
    void Report();
};
