#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// An enemy arrow re-created in flight when a saved battle is restored: it only flies, turns
// along its velocity and makes contact. It knocks off any helmet it touches, sticks in the
// player with blood, or breaks on the raised shield.
class EnemyArrowStateMovement : public engine::Behaviour {
  public:
    // Template data.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;

    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    engine::Vector3 lookDir;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
