#include "archery/ArrowBody.hpp"

#include "archery/FlightTurn.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

void ArrowBody::OnEnable() {
    SetAlpha(0.0f);
    rigidBody = GetComponent<engine::Rigidbody2D>();
    colli = GetComponent<engine::Collider2D>();
    Hold();
}

void ArrowBody::SetAlpha(float alpha) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

void ArrowBody::Hold() {
    if (engine::Rigidbody2D* body = rigidBody.get()) {
        body->SetIsKinematic(true);
        body->SetVelocity({});
    }
}

void ArrowBody::TurnInFlight() {
    const engine::Rigidbody2D* body = rigidBody.get();
    if (!body || body->isKinematic()) return;
    const engine::Vector3 velocity(body->velocity());
    if (velocity != engine::Vector3::zero()) FlightTurn::Apply(transform(), velocity);
}

void ArrowBody::Stick(engine::Transform& into) {
    Hold();
    transform().SetParent(&into);
    if (engine::Collider2D* collider = colli.get()) collider->SetEnabled(false);
}

std::optional<engine::Vector3> ArrowBody::WorldPoint(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return engine::Vector3{p.x, p.y, 0.0f};
}

engine::Vector3 ArrowBody::Gravity() {
    const engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    return physics ? engine::Vector3(physics->gravity()) : engine::Vector3{0.0f, -9.81f, 0.0f};
}
