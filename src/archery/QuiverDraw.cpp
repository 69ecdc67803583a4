/*
 * Animates a hand fetching an arrow. Show instantiates the draw and hands it its duration and
 * archer, Start records where the hand begins, and Update places hand and arrow from the elapsed
 * time, in two phases split at kReach. The bow's arrow spot is looked up afresh every frame, so
 * the motion follows a moving bow.
 */
#include "archery/QuiverDraw.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"

namespace {
// The share of the draw spent reaching back to the quiver.
constexpr float kReach = 0.4f;
// From the nock (where the hand holds the arrow) to the arrow's centre.
constexpr engine::Vector3 kHalfArrow{0.48f, 0.0f, 0.0f};

engine::Vector3 Nock(const engine::Transform& spot) {
    // The offset is turned with the spot, so the point stays at the arrow's tail whatever the aim.
    return spot.position() - spot.rotation() * kHalfArrow;
}
} // namespace

void QuiverDraw::ShowDrawingArm(engine::GameObject* bow, bool shown) {
    if (!bow) return;
    for (const char* name : {"upperArmRight", "lowerArmRight", "handRight", "Arrow"})
        if (engine::Transform* child = bow->transform().Find(name))
            child->gameObject().SetActive(shown);
}

engine::GameObject& QuiverDraw::Show(const engine::Template& draw, float seconds, Archer archer) {
    engine::GameObject& shown = engine::Instantiate(draw);
    // Both values must be set before Start asks the archer for its spot and Update divides by
    // seconds.
    if (auto* hand = shown.GetComponent<QuiverDraw>()) {
        hand->seconds = seconds;
        hand->archer = std::move(archer);
    }
    return shown;
}

const engine::GameObject* QuiverDraw::Spot() const {
    const ArcherBow* bow = archer ? archer() : nullptr;
    return bow ? bow->BowArrow() : nullptr;
}

void QuiverDraw::Start() {
    startTime_ = engine::Time::time();
    handStart_ = transform().position();
    if (const engine::GameObject* spot = Spot()) handStart_ = Nock(spot->transform());
}

void QuiverDraw::Update() {
    engine::Transform* hand = transform().Find("hand");
    engine::Transform* arrow = transform().Find("arrow");
    // Stays at 1 once the time is up, so the hand rests at the target until the object is removed.
    const float t = engine::Mathf::Clamp01((engine::Time::time() - startTime_) / seconds);
    engine::Vector3 target = handStart_;
    engine::Quaternion aim = engine::Quaternion::identity();
    if (const engine::GameObject* spot = Spot()) {
        target = Nock(spot->transform());
        aim = spot->transform().rotation();
    }
    const engine::Quaternion upright = engine::Quaternion::Euler(0.0f, 0.0f, 100.0f);
    if (t < kReach) {
        const float k = engine::Mathf::SmoothStep(0.0f, 1.0f, t / kReach);
        if (hand) hand->SetPosition(engine::Vector3::Lerp(handStart_, quiverTop, k));
        if (arrow) arrow->gameObject().SetActive(false);
        return;
    }
    // Stretches the rest of the draw to 0 to 1: t = 0.7 gives 0.3 / 0.6 = 0.5, which the smoothing
    // leaves at 0.5.
    const float k = engine::Mathf::SmoothStep(0.0f, 1.0f, (t - kReach) / (1.0f - kReach));
    // The arrow rises out of the quiver before it swings to the bow.
    const engine::Vector3 lifted = quiverTop + engine::Vector3{0.0f, 0.35f, 0.0f};
    // Both pieces meet at lifted when k is 0.3, so the hand does not jump; at k = 0.65 it is
    // halfway from there to the target.
    const engine::Vector3 p = k < 0.3f ? engine::Vector3::Lerp(quiverTop, lifted, k / 0.3f)
                                       : engine::Vector3::Lerp(lifted, target, (k - 0.3f) / 0.7f);
    if (hand) hand->SetPosition(p);
    if (arrow) {
        arrow->gameObject().SetActive(true);
        const engine::Quaternion turn = engine::Quaternion::Slerp(upright, aim, k);
        // The hand holds the tail, so the centre lies half an arrow ahead. At k = 1 this cancels
        // the step back in Nock and the arrow lands exactly on the bow's spot.
        arrow->SetPosition(p + turn * kHalfArrow);
        arrow->SetRotation(turn);
    }
}
