#pragma once

#include "archery/PullModel.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <optional>

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// What the range's and the tutorial's arrows share, built on the shared pull model and
// flight turn: nocked invisible and kinematic, a drag picks the aim and the pull state, a
// release after the lock time shoots with a one-step force, and in flight the arrow points
// along its velocity. Each arrow reads its own input areas and gate, and says what its bow,
// shot and contacts do.
class PracticeArrow : public engine::Behaviour {
  public:
    // World points (z 0) where the drag began and where it is now or was released.
    engine::Vector3 touchStartPos;
    engine::Vector3 touchEndPos;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Collider2D> colli;
    // False while nocked, true from the shot on.
    bool isThrown = false;
    // Aim direction while nocked, velocity in flight.
    engine::Vector3 lookDir;
    float startTime = 0.0f;
    // Lock time after the first frame: a release before it does not shoot.
    float throwInterval = 1.0f;
    // The pull state last shown on the bow (0: none yet).
    int bowState = 0;
    // The current pull speed; 0 until the first pull reading after the lock.
    float trajectorySpeed = 0.0f;

    static constexpr PullModel kPull{};
    // Arrows that fall below this height are removed.
    static constexpr float kRemoveBelowY = -6.0f;

  protected:
    void OnEnable() override;
    void Start() override;

    // The bow this arrow is nocked on.
    virtual float LockSeconds() const = 0;
    virtual void ShowPull(int state) = 0;
    virtual void EmptyBow() = 0;
    virtual void TurnBow(engine::Quaternion q) = 0;

    // A press at p begins a draw; a drag and a release count only after it.
    void Press(engine::Vector3 p);
    // With fullPull the bow is drawn fully whatever the drag's length (the Chukonu).
    void Drag(engine::Vector3 p, bool fullPull);
    // Shoots when the lock is over and shotAllowed, else empties the bow.
    void Release(engine::Vector3 p, bool shotAllowed);
    // Turns arrow and bow toward lookDir when inside the aim window; the turn, when it was.
    std::optional<engine::Quaternion> Aim();
    // A thrown, flying arrow points along its velocity.
    void TurnInFlight();
    bool Unlocked() const;
    // The shot's force for the drag, clamped to the pull model's bounds.
    float ShotForce() const;
    // Makes the arrow dynamic and pushes it with force along its right axis.
    void Launch(float force);
    void SetAlpha(float alpha);
    // Only the parts of a figure tagged "Enemy" count: not its bow, not a platform.
    static bool CountsContact(const engine::GameObject& other);
    // Stops the arrow in what it hit.
    void Stick(engine::Transform& into);

    // The shot itself: force, sound and what else the variant does.
    virtual void ThrowArrow() = 0;

  private:
    bool drawing_ = false;
};
