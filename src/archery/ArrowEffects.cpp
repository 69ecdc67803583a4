/*
 * Builds two particle effects as child objects: flames at an arrow's head and a one-off spray of
 * blood. The flames are handed back inactive for the caller to switch on, while the spray is left
 * active under the root it was given.
 */
#include "archery/ArrowEffects.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteSheetAnimation.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {

// The flame that wraps the head of a burning arrow and flickers with it in flight; the
// particles trail behind. facing is 1 for an arrow pointing along its right axis, -1 for a
// mirrored one.
void AddBlaze(GameObject& fire, float facing, int sortingOrder) {
    // Scaled by 0.22, the picture covers about 0.53 x 0.2 units.
    constexpr float kScale = 0.22f; // the flame picture is 2.4 x 0.9 units
    constexpr float kBack = 0.2f;   // its middle lies behind the head
    GameObject& blaze = GameObject::Create("blaze", &fire.transform());
    // Multiplying by facing keeps the flame behind the head on both sides: x is -0.2 for an arrow
    // pointing right and 0.2 for a mirrored one.
    blaze.transform().SetLocalPosition({-kBack * facing, 0.0f, 0.0f});
    blaze.transform().SetLocalScale({kScale, kScale, 1.0f});
    auto& sprite = blaze.AddComponent<engine::SpriteRenderer>();
    sprite.flipX = facing < 0.0f;
    sprite.sortingOrder = sortingOrder;
    auto& flicker = blaze.AddComponent<engine::SpriteSheetAnimation>();
    flicker.sheet = engine::SpriteSheet::Sequence(
        {"creatures/fire_0", "creatures/fire_1", "creatures/fire_2", "creatures/fire_3"});
    // Four pictures at 16 a second make one pass last a quarter of a second.
    flicker.framesPerSecond = 16.0f;
}

} // namespace

GameObject& ArrowEffects::AddFlames(GameObject& arrow, Vector3 head, int sortingOrder) {
    GameObject& fire = GameObject::Create("fireAnim", &arrow.transform());
    fire.transform().SetLocalPosition(head);
    auto& flames = fire.AddComponent<engine::ParticleSystem>();
    flames.loop = true;
    flames.duration = 1.0f;
    // With lifetimes of 0.15 to 0.3 seconds, this keeps about ten flakes alive at a time.
    flames.rateOverTime = 45.0f;
    flames.startLifetime = {0.15f, 0.3f};
    flames.startSpeed = {0.2f, 0.6f};
    flames.startSize = {0.07f, 0.14f};
    flames.endSizeFactor = 0.2f;
    // Negative, so the flakes drift upward.
    flames.gravityModifier = -0.15f;
    flames.shapeRadius = 0.04f;
    flames.shapeAngle = 60.0f;
    flames.colorOverLifetime.SetKeys({{{1.0f, 0.95f, 0.55f, 1.0f}, 0.0f},
                                      {{1.0f, 0.55f, 0.1f, 1.0f}, 0.45f},
                                      {{0.75f, 0.12f, 0.05f, 1.0f}, 1.0f}},
                                     {{1.0f, 0.0f}, {0.9f, 0.5f}, {0.0f, 1.0f}});
    flames.sprite = engine::Sprite::Load("fireFlake");
    flames.sortingOrder = sortingOrder;
    // The sign of the head's local x tells which way the arrow points; zero counts as right.
    AddBlaze(fire, head.x >= 0.0f ? 1.0f : -1.0f, sortingOrder);
    // Hides the blaze as well, since it is a child of fire.
    fire.SetActive(false);
    return fire;
}

void ArrowEffects::BuildBlood(GameObject& root, int sortingOrder) {
    GameObject& spray = GameObject::Create("spray", &root.transform());
    // Turns the spray's up axis onto root's forward axis, so aiming root aims the drops.
    spray.transform().SetLocalRotation(
        engine::Quaternion::FromToRotation(Vector3::up(), Vector3::forward()));
    auto& drops = spray.AddComponent<engine::ParticleSystem>();
    drops.duration = 0.6f;
    drops.loop = false;
    // All 22 drops leave at once, and without looping there is no second burst.
    drops.bursts = {{0.0f, 22}};
    drops.startLifetime = {0.45f, 0.8f};
    drops.startSpeed = {1.5f, 3.5f};
    drops.startSize = {0.1f, 0.2f};
    drops.endSizeFactor = 0.6f;
    drops.gravityModifier = 1.0f;
    drops.shapeAngle = 35.0f;
    drops.shapeRadius = 0.03f;
    // The drops stay opaque for the first 60 percent of their life, then fade out.
    drops.colorOverLifetime.SetKeys(
        {{{0.85f, 0.07f, 0.1f, 1.0f}, 0.0f}, {{0.5f, 0.02f, 0.05f, 1.0f}, 1.0f}},
        {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    drops.sprite = engine::Sprite::Load("bloodDrop");
    drops.sortingOrder = sortingOrder;
}
