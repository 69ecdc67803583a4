#include "practice/PracticeArrow.hpp"

#include "archery/FlightTurn.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "practice/PracticeSound.hpp"

void PracticeArrow::OnEnable() {
    SetAlpha(0.0f);
    rigidBody = GetComponent<engine::Rigidbody2D>();
    colli = GetComponent<engine::Collider2D>();
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity({});
    }
}

void PracticeArrow::Start() {
    throwInterval = LockSeconds();
    startTime = engine::Time::time();
    bowState = 0;
}

bool PracticeArrow::Unlocked() const {
    return engine::Time::time() - startTime > throwInterval;
}

void PracticeArrow::Press(engine::Vector3 p) {
    touchStartPos = p;
    drawing_ = true;
}

void PracticeArrow::Drag(engine::Vector3 p, bool fullPull) {
    if (!drawing_) return;
    touchEndPos = p;
    const engine::Vector3 d = (touchStartPos - touchEndPos).normalized();
    if (d.x > 0.0f) lookDir = d;
    if (!Unlocked()) return;
    const float speed = fullPull ? kPull.FullPull() : kPull.PullSpeed(touchStartPos, touchEndPos);
    const PullModel::Pull pull = kPull.StateOf(speed);
    trajectorySpeed = pull.speed;
    if (pull.state == bowState) return;
    static constexpr void (SoundController::*kSound[])(float) = {
        &SoundController::PlayYayGerme1Sound, &SoundController::PlayYayGerme2Sound,
        &SoundController::PlayYayGerme3Sound, &SoundController::PlayYayGerme4Sound};
    ShowPull(pull.state);
    PracticeSound::Play(kSound[pull.state - 1]);
    bowState = pull.state;
}

void PracticeArrow::Release(engine::Vector3 p, bool shotAllowed) {
    if (!drawing_) return;
    drawing_ = false;
    if (Unlocked() && shotAllowed) {
        touchEndPos = p;
        ThrowArrow();
    } else {
        EmptyBow();
    }
}

std::optional<engine::Quaternion> PracticeArrow::Aim() {
    if (lookDir == engine::Vector3::zero() || trajectorySpeed == 0.0f) return std::nullopt;
    const engine::Quaternion r = FlightTurn::Toward(lookDir, transform().up());
    if (!FlightTurn::InAimWindow(r)) return std::nullopt;
    transform().SetRotation(r);
    TurnBow(r);
    return r;
}

void PracticeArrow::TurnInFlight() {
    const engine::Rigidbody2D* body = rigidBody.get();
    if (!body || body->isKinematic()) return;
    const engine::Vector3 velocity(body->velocity());
    if (velocity != engine::Vector3::zero()) FlightTurn::Apply(transform(), velocity);
}

float PracticeArrow::ShotForce() const {
    return kPull.LaunchForce(touchStartPos, touchEndPos);
}

void PracticeArrow::Launch(float force) {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector2(transform().right()) * force, engine::ForceMode2D::Force);
    }
    isThrown = true;
    SetAlpha(1.0f);
}

void PracticeArrow::SetAlpha(float alpha) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

bool PracticeArrow::CountsContact(const engine::GameObject& other) {
    if (other.CompareTag("EnemyBow") || other.CompareTag("Platform")) return false;
    const engine::Transform* parent = other.transform().parent();
    return parent && parent->gameObject().CompareTag("Enemy");
}

void PracticeArrow::Stick(engine::Transform& into) {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity({});
    }
    transform().SetParent(&into);
    if (engine::Collider2D* collider = colli.get()) collider->SetEnabled(false);
}
