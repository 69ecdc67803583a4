/*
 * Builds an arrow's parts and moves it between two states, held and flying, told apart by whether
 * its body is kinematic. OnEnable finds the body and collider and holds the arrow; TurnInFlight
 * acts only once the body is dynamic, and Stick holds it again inside its target. The remaining
 * helpers give aiming code a world point and the gravity.
 */
#include "archery/ArrowBody.hpp"

#include "archery/FigureParts.hpp"
#include "archery/FlightTurn.hpp"
#include "archery/Trajectory.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
// The arrow sprites are 1 x 0.16 world units.
constexpr engine::Vector2 kTriggerSize{0.3f, 0.08f};
// With a width of 0.3 the trigger spans 0.2 to 0.5, ending at the sprite's edge; side -1 mirrors
// this to -0.5 to -0.2.
constexpr float kTriggerCenter = 0.35f;
constexpr float kTip = 0.49f;
} // namespace

engine::GameObject& ArrowBody::BuildShape(engine::GameObject& root, std::string_view sprite,
                                          float side, int sortingOrder, bool kinematic) {
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.sortingOrder = sortingOrder;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(kinematic ? engine::RigidbodyType2D::Kinematic
                               : engine::RigidbodyType2D::Dynamic);
    body.SetMass(Trajectory::kArrowMass);
    body.SetGravityScale(1.0f);
    FigureParts::BoxTrigger(root, kTriggerSize, {kTriggerCenter * side, 0.0f});
    engine::GameObject& tip = engine::GameObject::Create("tip", &root.transform());
    tip.transform().SetLocalPosition({kTip * side, 0.0f, 0.0f});
    return tip;
}

void ArrowBody::OnEnable() {
    SetAlpha(0.0f);
    rigidBody = GetComponent<engine::Rigidbody2D>();
    colli = GetComponent<engine::Collider2D>();
    // Needs the rigidBody lookup above; without a body Hold does nothing.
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
    // A zero velocity has no direction, so the arrow keeps its last angle.
    if (velocity != engine::Vector3::zero()) FlightTurn::Apply(transform(), velocity);
}

void ArrowBody::Stick(engine::Transform& into, bool keepCollider) {
    // Held first, so that physics no longer moves the arrow against its new parent; being
    // kinematic also stops TurnInFlight, which freezes the angle of impact.
    Hold();
    transform().SetParent(&into);
    if (engine::Collider2D* collider = colli.get(); collider && !keepCollider)
        collider->SetEnabled(false);
}

std::optional<engine::Vector3> ArrowBody::WorldPoint(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return engine::Vector3{p.x, p.y, 0.0f};
}

engine::Vector3 ArrowBody::Gravity() {
    const engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    // Without a physics module, ordinary downward gravity stands in, so aiming calculations still
    // get a usable value.
    return physics ? engine::Vector3(physics->gravity()) : engine::Vector3{0.0f, -9.81f, 0.0f};
}
