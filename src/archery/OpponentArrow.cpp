/*
 * Times an opponent's arrow: Start picks a random wait, WaitOnBow holds the aim while it runs
 * down, and Shoot releases the arrow into physics. Subclasses supply the draw and the launch.
 */
#include "archery/OpponentArrow.hpp"

#include "archery/FlightTurn.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"

void OpponentArrow::Start() {
    isBowAnimPlaying = false;
    startTime = engine::Time::time();
    randomWaitTime = engine::Random::Range(kMinWait, kMaxWait);
}

void OpponentArrow::WaitOnBow() {
    lookDir = kAim;
    const float t = engine::Time::time() - startTime;
    // With a wait of 3 s and throwAnimTime 0.8 the bow is drawn just after 2.2 s and the launch
    // comes just after 3 s.
    if (t > randomWaitTime) {
        ThrowArrow();
    } else if (t > randomWaitTime - throwAnimTime && !isBowAnimPlaying) {
        isBowAnimPlaying = true;
        DrawBow();
    }
    FlightTurn::Apply(transform(), lookDir);
}

void OpponentArrow::Shoot(float force) {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        // A kinematic body does not respond to forces, so this must come before the push.
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector2(kAim) * force, engine::ForceMode2D::Force);
    }
    if (SoundController* sound = SoundController::instance()) sound->PlayArrowThrowSound(0.0f);
    SetAlpha(1.0f);
    isThrown = true;
    isBowAnimPlaying = false;
}
