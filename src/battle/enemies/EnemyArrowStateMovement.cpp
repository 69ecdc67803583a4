/*
 * Flies an arrow that has no archer or bow: each frame it turns along its velocity and is removed
 * once it falls too low. Contacts follow the shared rules, after a simpler helmet rule.
 */
#include "battle/enemies/EnemyArrowStateMovement.hpp"

#include "archery/FlightTurn.hpp"
#include "battle/enemies/EnemyArrowContact.hpp"
#include "core/SoundController.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

// Update and the contact handler use these two handles, so they are fetched as soon as the arrow
// is enabled.
void EnemyArrowStateMovement::OnEnable() {
    rigidBody = GetComponent<engine::Rigidbody2D>();
    colli = GetComponent<engine::Collider2D>();
}

void EnemyArrowStateMovement::Update() {
    if (transform().position().y < EnemyArrowContact::kRemoveBelowY) engine::Destroy(gameObject());
    const engine::Rigidbody2D* body = rigidBody.get();
    lookDir = body ? engine::Vector3(body->velocity()) : engine::Vector3::zero();
    // Once stuck, the arrow has zero velocity and keeps its angle.
    if (lookDir != engine::Vector3::zero()) FlightTurn::Apply(transform(), lookDir);
}

void EnemyArrowStateMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& c = other.gameObject();
    // The wearer, the character and the Glue item are not consulted here.
    if (c.CompareTag("Helmet")) {
        if (SoundController* sound = SoundController::instance()) sound->PlayHelmetDownSound(0.0f);
        engine::Destroy(gameObject());
        EnemyArrowContact::KnockOff(c);
        return;
    }
    engine::GameObject* tip = tipOfArrow.get();
    EnemyArrowContact::HitPlayerOrShield(gameObject(), rigidBody.get(), colli.get(), c,
                                         bloodParticleSystem, tip ? tip->transform() : transform());
}
