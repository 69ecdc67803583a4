#pragma once

#include "archery/TrajectoryPreview.hpp"
#include "platform/engine/Routine.hpp"
#include "practice/PracticeArrow.hpp"

// The player's arrow on the training range. It takes the range's equipment (bow, arrow
// power, shield, item, character) from TrainingManager, drives the range's bow, stops only
// for the help screen, and sticks only in the straw dummy (without blood; a piercing arrow
// flies through). The mouse draws in the lower left quarter, touches anywhere on the left
// half; neither starts or ends a draw over the panel.
class ArrowMovementTraining : public PracticeArrow {
  public:
    TrajectoryPreview::Look currentLineMaterial;

    // The warning under a blocking shield stays this long after the last aiming frame.
    static constexpr float kWarningSeconds = 0.4f;
    // The Chukonu's two companion arrows leave this long after the shot, one after another.
    static constexpr float kChukonuInterval = 0.2f;

    // The one-pointer (mouse) area and the touch area.
    static bool InPointerArea(engine::Vector3 p) { return p.x < 0.0f && p.y < 0.0f; }
    static bool InTouchArea(engine::Vector3 p) { return p.x < 0.0f; }

    void RemoveTrajectoryLines() { preview_.Remove(); }
    const TrajectoryPreview& preview() const { return preview_; }

    void ThrowArrow() override;

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    float LockSeconds() const override;
    ArcherBow* Bow() const override;

  private:
    void ReadTouches();
    void ReadPointer();
    bool ShotAllowed() const;
    void AimAndPreview();
    engine::Routine ShieldWaitWarningRoutine();
    engine::Routine ThrowCompanionRoutine(float waitTime);

    TrajectoryPreview preview_;
    engine::Coroutine warning_;
    // A Chukonu companion waiting for its turn: it reads no input.
    bool companion_ = false;
};
