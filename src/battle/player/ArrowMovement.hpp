#pragma once

#include "archery/DrawnArrow.hpp"
#include "archery/TrajectoryPreview.hpp"
#include "platform/engine/Template.hpp"

// The player's arrow in the battle. While nocked (kinematic and invisible; the bow draws it)
// it reads the player's drag in the aiming area, turns the bow, picks the pull state, shows
// the dotted trajectory and, on release, launches itself with a one-step force. In flight it
// points along its velocity, and its trigger decides what a contact does: it sticks in
// enemies (a piercing arrow flies through), knocks helmets off, breaks potions and coin
// cases and shoots helmet gifts. The enemies' zones deal the damage.
class ArrowMovement : public DrawnArrow {
  public:
    // Template data.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;
    TrajectoryPreview::Look currentLineMaterial;

    // "Arrow_" + a random number in [1.1, 100.1] + "AA" + one in [0, 1]: the hit zones count
    // one hit per arrow by this name.
    void GenerateUniqueName();
    // The launch from touchStartPos to touchEndPos.
    void ThrowArrow() override;
    void RemoveTrajectoryLines() { preview_.Remove(); }

    // The aiming area: the left half of the view without its top-left corner.
    static bool InAimingArea(engine::Vector3 world);

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    ArcherBow* Bow() const override;
    float LockSeconds() const override;
    bool ShowPull(int state) override;
    void EmptyBow() override;

  private:
    // The Chukonu's companion arrow: waits, then launches along its own right axis at full
    // strength.
    engine::Routine ThrowArrowChuRoutine(float waitTime);

    void ReadPointer();
    void ReadTouches();
    // A press, drag or release at world point p by finger (the pointer is finger 0).
    void Press(int finger, engine::Vector3 p);
    void Drag(int finger, engine::Vector3 p, bool chukonuRule);
    void Release(int finger, engine::Vector3 p);
    void Aim();
    // The launch, with the arrow's flames or power effect shown.
    void Fly(float force);
    void Bleed(engine::Transform& into);

    TrajectoryPreview preview_;
    // The finger whose press began in the aiming area, while it is down.
    std::optional<int> aimFinger_;
};
