#pragma once

#include "archery/PullModel.hpp"
#include "archery/TrajectoryPreview.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Vector3.hpp"

#include <optional>

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The player's arrow in the battle. While nocked (kinematic and invisible; the bow draws it)
// it reads the player's drag in the aiming area, turns the bow, picks the pull state, shows
// the dotted trajectory and, on release, launches itself with a one-step force. In flight it
// points along its velocity, and its trigger decides what a contact does: it sticks in
// enemies (a piercing arrow flies through), knocks helmets off, breaks potions and coin
// cases and shoots helmet gifts. The enemies' zones deal the damage.
class ArrowMovement : public engine::Behaviour {
  public:
    // Template data.
    const engine::Template* bloodParticleSystem = nullptr;
    engine::Ref<engine::GameObject> tipOfArrow;
    TrajectoryPreview::Look currentLineMaterial;

    // World points (z 0) where the drag began and where it is now or was released.
    engine::Vector3 touchStartPos;
    engine::Vector3 touchEndPos;
    // Looked up when the arrow is enabled.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    // False while nocked, true from the launch on.
    bool isThrown = false;
    // Aim direction while nocked, velocity in flight.
    engine::Vector3 lookDir;
    float startTime = 0.0f;
    float throwInterval = 1.0f;
    // The pull state last drawn on the bow (0: none yet).
    int bowState = 0;
    // The current pull speed; 0 until the first pull reading.
    float trajectorySpeed = 0.0f;

    // The battle's pull model (minSpeed 10, bow3Speed 20, maxSpeed 30).
    static constexpr PullModel kPull{};

    // "Arrow_" + a random number in [1.1, 100.1] + "AA" + one in [0, 1]: the hit zones count
    // one hit per arrow by this name.
    void GenerateUniqueName();
    // The launch from touchStartPos to touchEndPos.
    void ThrowArrow();
    void RemoveTrajectoryLines() { preview_.Remove(); }

    // The aiming area: the left half of the view without its top-left corner.
    static bool InAimingArea(engine::Vector3 world);

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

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
    void AnnouncePull(int state);
    void Aim();
    void Launch(float force);
    void SetAlpha(float alpha);
    void Stick(engine::Transform& into);
    void Bleed(engine::Transform& into);

    TrajectoryPreview preview_;
    // The finger whose press began in the aiming area, while it is down.
    std::optional<int> aimFinger_;
};
