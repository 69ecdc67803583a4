/*
 * Turns a drag into a shot. Start begins the lock; DrawTo then keeps the aim and, once unlocked,
 * the pull speed, which TurnToAim and PlotPreview read. ReleaseAt ends the drag in ThrowArrow or
 * an emptied bow. Launch pushes along the arrow's current right axis, so the arrow has to be
 * turned to the aim before it.
 */
#include "archery/DrawnArrow.hpp"

#include "archery/FlightTurn.hpp"
#include "archery/Trajectory.hpp"
#include "archery/TrajectoryPreview.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"

void DrawnArrow::Start() {
    throwInterval = LockSeconds();
    startTime = engine::Time::time();
    bowState = 0;
}

bool DrawnArrow::ShowPull(int state) {
    static constexpr void (ArcherBow::*kPulls[])() = {&ArcherBow::BowPull1, &ArcherBow::BowPull2,
                                                      &ArcherBow::BowPull3, &ArcherBow::BowPull4};
    // State 1 is entry 0 of the table, so a state must be 1 to 4 here. Without a bow the state
    // still counts as shown.
    if (ArcherBow* bow = Bow()) (bow->*kPulls[static_cast<size_t>(state - 1)])();
    return true;
}

void DrawnArrow::EmptyBow() {
    if (ArcherBow* bow = Bow()) bow->BowEmpty();
}

bool DrawnArrow::Unlocked() const {
    return engine::Time::time() - startTime > throwInterval;
}

void DrawnArrow::DrawTo(engine::Vector3 p, bool fullPull) {
    touchEndPos = p;
    const engine::Vector3 d = (touchStartPos - touchEndPos).normalized();
    // Only a drag to the left of its start changes the aim, so the arrow never aims backward: from
    // (0, 0) to (-3, -4) the aim is (0.6, 0.8).
    if (d.x > 0.0f) lookDir = d;
    if (!Unlocked()) return;
    const float speed = fullPull ? kPull.FullPull() : kPull.PullSpeed(touchStartPos, touchEndPos);
    const PullModel::Pull pull = kPull.StateOf(speed);
    trajectorySpeed = pull.speed;
    // bowState changes only after ShowPull agrees, so a refused state is tried again at the next
    // reading, and an unchanged one plays no second sound.
    if (pull.state == bowState || !ShowPull(pull.state)) return;
    static constexpr void (SoundController::*kSound[])(float) = {
        &SoundController::PlayYayGerme1Sound, &SoundController::PlayYayGerme2Sound,
        &SoundController::PlayYayGerme3Sound, &SoundController::PlayYayGerme4Sound};
    if (SoundController* sound = SoundController::instance())
        (sound->*kSound[pull.state - 1])(0.0f);
    bowState = pull.state;
}

void DrawnArrow::ReleaseAt(engine::Vector3 p, bool shotAllowed) {
    if (Unlocked() && shotAllowed) {
        // Stored before the throw because ShotForce measures the drag up to touchEndPos.
        touchEndPos = p;
        ThrowArrow();
    } else {
        EmptyBow();
    }
}

std::optional<engine::Quaternion> DrawnArrow::TurnToAim() {
    if (lookDir == engine::Vector3::zero() || trajectorySpeed == 0.0f) return std::nullopt;
    const engine::Quaternion turn = FlightTurn::Toward(lookDir, transform().up());
    if (!FlightTurn::InAimWindow(turn)) return std::nullopt;
    transform().SetRotation(turn);
    if (ArcherBow* bow = Bow()) bow->ChangeBowRotation(turn);
    return turn;
}

void DrawnArrow::PlotPreview(TrajectoryPreview& preview, float length) {
    const engine::Vector3 start = transform().position();
    preview.Plot(start, start, Trajectory::LaunchVelocity(lookDir, trajectorySpeed), Gravity(),
                 length);
}

float DrawnArrow::ShotForce() const {
    return kPull.LaunchForce(touchStartPos, touchEndPos);
}

void DrawnArrow::Launch(float force) {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        // Has to come before the push: a force does not move a kinematic body.
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector2(transform().right()) * force, engine::ForceMode2D::Force);
    }
    isThrown = true;
    SetAlpha(1.0f);
}
