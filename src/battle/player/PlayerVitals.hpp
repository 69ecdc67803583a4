#pragma once

#include "battle/player/DamageCause.hpp"
#include "platform/engine/Routine.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

class BattleControl;
struct BattleData;

// The player's health: damage from the hit zones, dragon fire and bat bites, the death it
// brings, regeneration (the Janissary, the philosopher's stone) and potions, and the health bar.
class PlayerVitals {
  public:
    explicit PlayerVitals(BattleControl& battle);

    // The health bar's maximum (100, or 200 with the Bogatyr character).
    int MaxHealth() const;
    void HeadShotPlayer(engine::Rigidbody2D* rb);
    // An arrow's hit, or a small dragon's fire (the same harm, tallied apart).
    void BodyShotPlayer(engine::Rigidbody2D* rb, DamageCause cause = DamageCause::ArcherArrows);
    void LegShotPlayer(engine::Rigidbody2D* rb);
    void DragonFlameCollide();
    void BatCollide();
    void StartRegenerationIfDue();
    void PlayerHealthPotion();
    // Shows the child "headshotText" of go popping up for 0.5 s.
    engine::Routine HeadShotTextAnimRoutine(engine::GameObject& go);
    // The bar follows the health, its colour from the gradient.
    void ShowHealth();

  private:
    // Takes health from the player and tallies it under its cause.
    void TakeHealth(int amount, DamageCause cause);
    // Health at or below zero ends the battle; otherwise the regeneration rule applies.
    void AfterDamage();
    // One body or leg hit counts a second.
    bool CountsBodyOrLegHit();
    engine::Routine JanissaryHealthRegenerateRoutine();
    engine::Routine PlayerHealthPotionRoutine();

    BattleControl& battle_;
    BattleData& data_;
};
