#pragma once

#include "archery/ArcherBow.hpp"
#include "archery/ArrowBody.hpp"
#include "archery/PullModel.hpp"
#include "platform/engine/Quaternion.hpp"

class TrajectoryPreview;

// A player's arrow drawn by a drag: the drag picks the aim and the pull state, a release after
// the lock time shoots with a one-step force along the arrow's right axis. Each arrow reads its
// own input and says what its bow, shot and contacts do.
class DrawnArrow : public ArrowBody {
  public:
    // World points (z 0) where the drag began and where it is now or was released.
    engine::Vector3 touchStartPos;
    engine::Vector3 touchEndPos;
    // Lock time after the first frame: a release before it does not shoot.
    float throwInterval = 1.0f;
    // The pull state last shown on the bow (0: none yet).
    int bowState = 0;
    // The current pull speed; 0 until the first pull reading after the lock.
    float trajectorySpeed = 0.0f;

    // The pull model (minSpeed 10, bow3Speed 20, maxSpeed 30).
    static constexpr PullModel kPull{};

    // The shot itself: force, sound and what else the arrow does.
    virtual void ThrowArrow() = 0;

  protected:
    void Start() override;

    // The bow this arrow is nocked on, or nullptr.
    virtual ArcherBow* Bow() const = 0;
    virtual float LockSeconds() const = 0;
    // Shows a new pull state (1 to 4) on the bow; false when it is not shown now.
    virtual bool ShowPull(int state);
    virtual void EmptyBow();

    bool Unlocked() const;
    // The drag is at p: aims, and after the lock reads the pull. With fullPull the bow is drawn
    // fully whatever the drag's length (the Chukonu).
    void DrawTo(engine::Vector3 p, bool fullPull);
    // The drag ends at p: shoots when the lock is over and shotAllowed, else empties the bow.
    void ReleaseAt(engine::Vector3 p, bool shotAllowed);
    // Turns arrow and bow toward lookDir when inside the aim window; the turn, when it was.
    std::optional<engine::Quaternion> TurnToAim();
    // The dotted path of a shot from here along lookDir at the current pull.
    void PlotPreview(TrajectoryPreview& preview, float length);
    // The shot's force for the drag, clamped to the pull model's bounds.
    float ShotForce() const;
    // Makes the arrow dynamic, shows it and pushes it with force along its right axis.
    void Launch(float force);
};
