#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The bot's arrow: unseen on the bot's bow, thrown at the player, turning along its flight,
// and hitting the player's zones through the duel's player hit handlers.
class BotArrowMovement : public engine::Behaviour {
  public:
    bool isThrown = false;
    engine::Vector3 lookDir;

    // Flies from the bot's bow toward the point above the player's head.
    void Throw();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Stick(engine::GameObject& part, bool keepCollider);

    engine::Ref<engine::Rigidbody2D> rigidBody_;
    engine::Ref<engine::Collider2D> colli_;
};
