#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The tutorial opponent's arrow: it waits 1 to 4 s on the bow (the bow is drawn during the
// last 0.8 s), flies with one fixed force, and sticks in the player with blood (no damage) or
// in the raised shield, which fulfils the shield lesson.
class TutorialEnemyArrow : public engine::Behaviour {
  public:
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    bool isThrown = false;
    engine::Vector3 lookDir;
    float startTime = 0.0f;
    float randomWaitTime = 0.0f;
    float throwAnimTime = 0.8f;
    float headShotSpeed = 26.0f;
    engine::Ref<engine::GameObject> enemyGO;
    bool isBowAnimPlaying = false;

    // The aim while waiting, and the launch: (headShotSpeed + 0.5) along (-0.5, 0.5).
    static constexpr engine::Vector3 kAim{-0.5f, 0.5f, 0.0f};
    static constexpr float kMinWait = 1.0f;
    static constexpr float kMaxWait = 4.0f;
    static constexpr float kRemoveBelowY = -6.0f;

    float ThrowAnimTime() const { return throwAnimTime; }
    float HeadShotSpeed() const { return headShotSpeed; }
    engine::GameObject* EnemyGO() const { return enemyGO.get(); }

    void ThrowArrow();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void SetAlpha(float alpha);
    void Stop();
};
