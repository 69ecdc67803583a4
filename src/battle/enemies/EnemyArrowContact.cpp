/*
 * Settles what an enemy arrow does to a helmet, the player's figure or the shield. Callers handle
 * helmets first, through KnockOff, and send other contacts to HitPlayerOrShield, which does
 * nothing for objects that are neither.
 */
#include "battle/enemies/EnemyArrowContact.hpp"

#include "core/SoundController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

const engine::Vector3 kBloodTurn{0.0f, 90.0f, 0.0f};

void Play(void (SoundController::*request)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*request)(0.0f);
}

void Halt(engine::Rigidbody2D* body) {
    if (!body) return;
    // A kinematic body ignores gravity but still moves by its velocity, so both must be set to
    // stop the arrow.
    body->SetIsKinematic(true);
    body->SetVelocity({});
}

} // namespace

void EnemyArrowContact::KnockOff(engine::GameObject& helmet) {
    // Detached first, so the helmet no longer follows its wearer; with its polygon collider off it
    // falls without further contacts through it.
    helmet.transform().SetParent(nullptr);
    if (auto* polygon = helmet.GetComponent<engine::PolygonCollider2D>())
        polygon->SetEnabled(false);
    if (auto* body = helmet.GetComponent<engine::Rigidbody2D>()) {
        body->SetIsKinematic(false);
        body->AddForce({kHelmetKnockForce, 0.0f});
    }
}

void EnemyArrowContact::HitPlayerOrShield(engine::GameObject& arrow, engine::Rigidbody2D* body,
                                          engine::Collider2D* ownCollider, engine::GameObject& c,
                                          const engine::Template* blood, engine::Transform& tip) {
    const engine::Transform* parent = c.transform().parent();
    if (parent && parent->gameObject().CompareTag("Player")) {
        Halt(body);
        // With its collider off, the stuck arrow cannot touch a second zone of the figure.
        if (ownCollider) ownCollider->SetEnabled(false);
        if (blood) {
            engine::GameObject& drops =
                engine::Instantiate(*blood, tip.position(), engine::Quaternion::Euler(kBloodTurn));
            // The blood is parented to the zone that was hit, so it moves along with it.
            drops.transform().SetParent(&c.transform());
        }
        Play(&SoundController::PlayBloodSquirtSound);
        return;
    }
    if (c.CompareTag("Shield")) {
        Play(&SoundController::PlayArrowCrackSound);
        Halt(body);
        // Parenting makes the broken arrow follow the shield as it moves.
        arrow.transform().SetParent(&c.transform());
    }
}
