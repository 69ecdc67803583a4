/*
 * Passes what enters the head trigger to the figure and, after a hostile arrow, scales a text
 * object up from nothing and then hides it.
 */
#include "archery/HeadScript.hpp"

#include "archery/HitZone.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/physics/Collider2D.hpp"

namespace {
constexpr float kPopSeconds = 0.5f;
}

void HeadScript::OnTriggerEnter2D(engine::Collider2D& other) {
    const HitZone zone(gameObject());
    // Dispatch is true for hostile arrows alone, so fire and bats reach the figure without popping
    // the text.
    if (!zone.Dispatch(HitPart::Head, other.gameObject())) return;
    if (const HitTarget* target = zone.Target(); target && target->PopsHeadshotText())
        StartCoroutine(PopRoutine());
}

engine::Routine HeadScript::PopRoutine() {
    engine::Transform* parent = transform().parent();
    engine::Transform* text = parent ? parent->Find("headshotText") : nullptr;
    if (!text) co_return;
    // Held by a Ref because the text may be gone after the wait; it is looked up again before it
    // is hidden.
    engine::Ref<engine::GameObject> pop(text->gameObject());
    pop->SetActive(true);
    pop->transform().SetLocalScale(engine::Vector3::zero());
    StartCoroutine(
        engine::Tween::Scale(*pop, engine::Vector3::one(), kPopSeconds, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{kPopSeconds};
    if (engine::GameObject* shown = pop.get()) shown->SetActive(false);
}
