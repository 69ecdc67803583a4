/*
 * Ties blood effects to what was hit and builds waits on absolute game time.
 */
#include "practice/PracticeWorld.hpp"

#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "practice/PracticeSound.hpp"

void PracticeWorld::Bleed(const engine::Template* blood, const engine::Ref<engine::GameObject>& tip,
                          engine::Vector3 euler, engine::Transform& into, float removeAfter) {
    if (blood) {
        const engine::GameObject* point = tip.get();
        // Without a tip the effect starts at the position of what was hit. The sound below plays
        // even when there is no template.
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
    // The due time is captured by value, since the condition is tested long after this call has
    // returned.
    return engine::WaitUntil{[at] { return engine::Time::timeAsDouble() >= at; }};
}
