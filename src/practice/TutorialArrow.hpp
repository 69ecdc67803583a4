#pragma once

#include "practice/PracticeArrow.hpp"

// The player's arrow in the tutorial: the battle's draw and shot without preview, Chukonu,
// arrow powers, shield or interface tests. It stops only while the time scale is 0 (a flying
// arrow still turns) and sticks with blood in any part of the opponent.
class TutorialArrow : public PracticeArrow {
  public:
    // The blood effect left where the arrow sticks, and the arrow's tip.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;

    // Both paths draw on the left half without its top left corner.
    static bool InAimingArea(engine::Vector3 p) {
        return p.x < 0.0f && !(p.x < -3.5f && p.y > 3.0f);
    }

    void ThrowArrow() override;

  protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    float LockSeconds() const override;
    ArcherBow* Bow() const override;

  private:
    void ReadTouches();
    void ReadPointer();
};
