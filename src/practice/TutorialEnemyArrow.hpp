#pragma once

#include "archery/OpponentArrow.hpp"

// The tutorial opponent's arrow: it flies with one fixed force, and sticks in the player with
// blood (no damage) or in the raised shield, which fulfils the shield lesson.
class TutorialEnemyArrow : public OpponentArrow {
  public:
    TutorialEnemyArrow() { headShotSpeed = 26.0f; }

    // The launch: (headShotSpeed + 0.5) along kAim.
    void ThrowArrow() override;

  protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DrawBow() override;
};
