#pragma once

#include "archery/ArrowBody.hpp"

// The bot's arrow: unseen on the bot's bow, thrown at the player, turning along its flight,
// and hitting the player's zones through the duel's player hit handlers.
class BotArrowMovement : public ArrowBody {
  public:
    // Flies from the bot's bow toward the point above the player's head.
    void Throw();

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
