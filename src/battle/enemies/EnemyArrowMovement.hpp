#pragma once

#include "archery/OpponentArrow.hpp"
#include "battle/enemies/EnemyType.hpp"

// The arrow on an enemy archer's bow, with a force chosen by the archer's kind and spawn
// point. It knocks the player's helmet off, sticks in the player with blood (the player's zones
// deal the damage), or breaks on the raised shield. It vanishes when its archer starts dying.
class EnemyArrowMovement : public OpponentArrow {
  public:
    float footShotSpeed = 0.0f;
    EnemyType eType = EnemyType::Green;
    // The first campaign level of islands 0, 1 and 2 at which the stronger kinds aim at the
    // head.
    int campaignA_HeadShotLevel = 28;
    int campaignB_HeadShotLevel = 26;
    int campaignC_HeadShotLevel = 54;

    // The launch: the force (-0.5 F, 0.5 F) for one step.
    void ThrowArrow() override;
    // The launch force F for the archer's kind, spawn point and campaign level.
    float GetSpeedByEnemyType() const;

  protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DrawBow() override;

  private:
    bool AimsLow() const;
    float Draw() const;
};
