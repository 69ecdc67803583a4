/*
 * Plays the bow by queuing pointer events from a small state machine. In the idle phase Frame
 * looks for a target, solves a launch angle and queues the press; the next two frames queue the
 * drag and the release. NearestTarget also refreshes seen_, from which bat velocities are derived,
 * so it has to run in every idle frame, even while the next arrow is not ready.
 */
#include "ScriptedArcher.hpp"

#include "archery/Trajectory.hpp"
#include "battle/GameManager.hpp"
#include "battle/creatures/BatBehaviour.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/PhysicsModule.hpp"

#include <cmath>
#include <limits>

using engine::Vector3;

namespace {

// A full pull: 20 times the drag length is the launch force, at most 30.
constexpr float kForce = 30.0f;
// 30 / 20 gives a drag of 1.5 world units; for a level shot the finger goes from x -2.5 to x -4.
constexpr float kPull = kForce / 20.0f;
// Where the finger goes down: inside the aiming area, clear of the pause corner.
constexpr Vector3 kPress{-2.5f, -1.5f, 0.0f};
// Frames between two shots: the quiver needs a second to put the next arrow on the bow.
constexpr int kReloadFrames = 66;

Vector3 Gravity() {
    return Vector3(engine::PhysicsModule::Current()->gravity());
}

// Pointer events are in screen coordinates, so the world point goes through the main camera;
// without one the event is dropped.
void Queue(engine::InputEvent::Type type, Vector3 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vector3 s = cam->WorldToScreenPoint(world);
    engine::Input::Queue({type, {s.x, s.y}});
}

} // namespace

// Finds the angle by bisection, simulating the height of the arrow when it reaches the target's x.
// The first guess is 7 degrees, midway between -30 and 44; too low a height raises the lower
// bound, otherwise the upper one comes down. A target below the whole range ends up at about -30.
float ScriptedArcher::AimAngle(Vector3 from, Vector3 to, float force) {
    auto heightAt = [&](float degrees) {
        const Vector3 dir{std::cos(degrees * engine::Mathf::Deg2Rad),
                          std::sin(degrees * engine::Mathf::Deg2Rad), 0.0f};
        const Vector3 v = Trajectory::LaunchVelocity(dir, force);
        const float t = (to.x - from.x) / v.x;
        return Trajectory::PointAt(from, v, Gravity(), t).y;
    };
    // The low branch: below 44 degrees the height at the target's x rises with the angle.
    float low = -30.0f, high = 44.0f;
    // Even the steepest angle passes under the target, so there is nothing to bisect and the limit
    // is returned.
    if (heightAt(high) < to.y) return high;
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (low + high);
        (heightAt(mid) < to.y ? low : high) = mid;
    }
    return 0.5f * (low + high);
}

bool ScriptedArcher::NearestTarget(Vector3 from, Target& out) {
    float best = std::numeric_limits<float>::max();
    auto consider = [&](Vector3 at, Vector3 velocity) {
        const float d = Vector3::Distance(at, from);
        // Only targets more than one unit to the right of the given point count.
        if (d < best && at.x > from.x + 1.0f) {
            best = d;
            out = {at, velocity};
        }
    };
    // The floor of a millisecond keeps the velocity division below away from zero.
    const float dt = std::max(engine::Time::deltaTime(), 1e-3f);
    // Built afresh and then swapped into seen_, so bats that died or vanished drop out. The object
    // pointers serve only as keys.
    std::map<const engine::GameObject*, Vector3> now;
    for (BatBehaviour* bat : engine::FindObjectsOfType<BatBehaviour>()) {
        if (bat->isDead) continue;
        const Vector3 at = bat->transform().position();
        const auto before = seen_.find(&bat->gameObject());
        // A bat seen for the first time counts as standing still. One that moved from x 5.0 to 4.9
        // in 0.02 seconds gets -5 units per second.
        const Vector3 velocity = before != seen_.end() ? (at - before->second) / dt : Vector3{};
        now[&bat->gameObject()] = at;
        consider({at.x, at.y, 0.0f}, {velocity.x, velocity.y, 0.0f});
    }
    seen_ = std::move(now);
    for (EnemyBehaviour* archer : engine::FindObjectsOfType<EnemyBehaviour>())
        if (!archer->dying)
            if (const engine::Transform* head = archer->transform().Find("head"))
                consider(head->position(), {});
    for (DragonBehaviour* dragon : engine::FindObjectsOfType<DragonBehaviour>())
        if (!dragon->dying)
            if (const engine::Transform* neck = dragon->transform().Find("neck"))
                consider(neck->position(), {});
    return best < std::numeric_limits<float>::max();
}

void ScriptedArcher::Frame() {
    GameManager* gm = GameManager::instance();
    // Returning before the switch keeps the phase, so a pull interrupted by a pause goes on
    // afterwards.
    if (!gm || gm->isGameOver || engine::Time::timeScale() == 0.0f) return;
    switch (phase_) {
    case Phase::Pressed:
        Queue(engine::InputEvent::Type::PointerMove, release_);
        phase_ = Phase::Pulled;
        return;
    case Phase::Pulled:
        Queue(engine::InputEvent::Type::PointerUp, release_);
        phase_ = Phase::Idle;
        cooldown_ = kReloadFrames;
        ++shots_;
        return;
    case Phase::Idle:
        break;
    }
    Target target;
    // Called before the cooldown check so that seen_ stays one frame old; otherwise a whole
    // reload's movement would be divided by a single frame's time.
    const bool found = NearestTarget(BattleLayout::kPlayerRoot, target);
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    const engine::GameObject* arrow = gm->ActiveArrow();
    if (!found || !arrow) return;
    const Vector3 from = arrow->transform().position();
    Vector3 aimAt = target.at;
    // Flight time depends on the aim point and the aim point on flight time, so two rounds close
    // in on both. With a horizontal speed of 20 and a target 10 units off closing at 2, the first
    // round leads by 1 unit, the second by 0.9. Each lead starts from target.at, so leads do not
    // add up.
    for (int i = 0; i < 2; ++i) {
        const float degrees = AimAngle(from, aimAt, kForce);
        const Vector3 dir{std::cos(degrees * engine::Mathf::Deg2Rad),
                          std::sin(degrees * engine::Mathf::Deg2Rad), 0.0f};
        const float flight = (aimAt.x - from.x) / Trajectory::LaunchVelocity(dir, kForce).x;
        aimAt = target.at + target.velocity * std::max(flight, 0.0f);
    }
    // The last round moved the aim point after its angle was solved, so the angle is solved once
    // more.
    const float degrees = AimAngle(from, aimAt, kForce);
    const Vector3 dir{std::cos(degrees * engine::Mathf::Deg2Rad),
                      std::sin(degrees * engine::Mathf::Deg2Rad), 0.0f};
    press_ = kPress;
    // The drag goes opposite to the shot, as with a drawn string.
    release_ = kPress - dir * kPull;
    Queue(engine::InputEvent::Type::PointerDown, press_);
    phase_ = Phase::Pressed;
}
