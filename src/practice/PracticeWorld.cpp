#include "practice/PracticeWorld.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "practice/PracticeSound.hpp"

std::optional<engine::Vector3> PracticeWorld::WorldPoint(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return engine::Vector3{p.x, p.y, 0.0f};
}

engine::Vector3 PracticeWorld::Gravity() {
    const engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    return physics ? engine::Vector3(physics->gravity()) : engine::Vector3{0.0f, -9.81f, 0.0f};
}

void PracticeWorld::Bleed(const engine::Template* blood, const engine::Ref<engine::GameObject>& tip,
                          engine::Vector3 euler, engine::Transform& into, float removeAfter) {
    if (blood) {
        const engine::GameObject* point = tip.get();
        const engine::Vector3 at = point ? point->transform().position() : into.position();
        engine::GameObject& effect =
            engine::Instantiate(*blood, at, engine::Quaternion::Euler(euler));
        effect.transform().SetParent(&into);
        engine::Destroy(effect, removeAfter);
    }
    PracticeSound::Play(&SoundController::PlayBloodSquirtSound);
}

engine::WaitUntil PracticeWorld::Until(double due) {
    // A hair early, so a due time on a frame's time is met on that frame.
    const double at = due - 1e-6;
    return engine::WaitUntil{[at] { return engine::Time::timeAsDouble() >= at; }};
}
