#pragma once

#include "archery/ArrowBody.hpp"

// The bot's arrow: unseen on the bot's bow, thrown at the player, turning along its flight,
// and hitting the player's zones through the duel's player hit handlers.
class BotArrowMovement : public ArrowBody {
  public:
    // The point aimed at, above the player's head.
    static constexpr float kAimAboveHead = 1.8f;
    // A strong arrow passes through the player's zones instead of sticking.
    bool strong = false;

    // Flies from the bot's bow toward the point above the player's head.
    void Throw();

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
