/*
 * Flies the bot's arrow on this client alone, with no view or messages. BotController creates it
 * and later calls Throw, which places, aims and pushes it and sets isThrown. From then on Update
 * turns it along its velocity until it sticks or falls below the floor, and OnTriggerEnter2D
 * passes hits straight to the duel.
 */
#include "online/BotArrowMovement.hpp"

#include "archery/FlightTurn.hpp"
#include "core/SoundController.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFloor = -5.0f;

SoundController* Sounds() {
    return SoundController::instance();
}

} // namespace

void BotArrowMovement::Start() {
    // The body and leg handlers are given this name with a hit.
    gameObject().name = ArrowMovementPhoton::ArrowName();
}

void BotArrowMovement::Throw() {
    DuelControl* duel = DuelControl::Current();
    if (!duel) return;
    if (engine::GameObject* bow = duel->EnemyBow()) {
        // The bow may have turned or been moved since the arrow was created, so position and angle
        // are taken afresh before the aim is worked out.
        if (engine::Transform* nock = bow->transform().Find("arrow"))
            transform().SetPosition(nock->position());
        transform().SetRotation(bow->transform().rotation());
    }
    const engine::GameObject* head = duel->PlayerHead();
    // Without a head there is no target: isThrown stays false and the arrow stays nocked.
    if (!head) return;
    const Vector3 target = head->transform().position() + Vector3{0.0f, kAimAboveHead, 0.0f};
    const Vector3 d = (target - transform().position()).normalized();
    // The direction is exact, so this random force is what makes one shot differ from the next.
    const float f = engine::Random::Range(20.0f, 30.0f);
    SetAlpha(1.0f);
    if (rigidBody) {
        // A kinematic body would ignore the force.
        rigidBody->SetIsKinematic(false);
        rigidBody->AddForce(Vector2{d.x, d.y} * f);
    }
    if (SoundController* s = Sounds()) s->PlayArrowThrowSound(0.0f);
    isThrown = true;
    duel->BowPullEnemy(1);
}

void BotArrowMovement::Update() {
    if (!isThrown) return;
    if (transform().position().y < kFloor) {
        engine::Destroy(gameObject());
        return;
    }
    if (!rigidBody) return;
    const Vector2 v = rigidBody->velocity();
    lookDir = {v.x, v.y, 0.0f};
    // A stuck arrow keeps its angle, and a zero velocity gives none to turn to.
    if (rigidBody->isKinematic() || lookDir == Vector3{}) return;
    FlightTurn::Apply(transform(), lookDir);
}

void BotArrowMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& part = other.gameObject();
    if (part.CompareTag("PlayerBow") || part.CompareTag("Platform")) return;
    engine::Transform* parent = part.transform().parent();
    DuelControl* duel = DuelControl::Current();
    if (parent && parent->gameObject().CompareTag("Player")) {
        if (strong) {
            if (SoundController* s = Sounds()) s->PlayArrowPenetrateSound(0.0f);
        } else {
            Stick(part.transform(), false);
        }
        if (!duel) return;
        if (part.name == "head")
            duel->PlayerHeadShot();
        else if (part.name == "body1")
            duel->PlayerBodyShot(gameObject().name);
        else if (part.CompareTag("Leg"))
            duel->PlayerLegShot(gameObject().name);
        return;
    }
    // A shield hit stops the arrow and reports nothing to the duel.
    if (part.name == "shield") {
        if (SoundController* s = Sounds()) s->PlayArrowCrackSound(0.0f);
        Stick(part.transform(), true);
    }
}
