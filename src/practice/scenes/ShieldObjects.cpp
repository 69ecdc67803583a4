/*
 * Creates the shield, its timer and the aiming warning, all inactive, and returns references for
 * the scene to hand on. The timer keeps a pointer to the shield's renderer, so the shield is built
 * first.
 */
#include "practice/scenes/ShieldObjects.hpp"

#include "archery/ShieldTimer.hpp"
#include "core/LocalizationTextMesh.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "practice/templates/PracticeLayout.hpp"

using engine::GameObject;

ShieldObjects ShieldObjects::Build() {
    GameObject& shield = GameObject::Create("Shield");
    shield.tag = "Shield";
    shield.transform().SetPosition(PracticeLayout::kShield);
    auto& sr = shield.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/shield_Standard");
    sr.sortingOrder = PracticeLayout::kShieldOrder;
    auto& disc = shield.AddComponent<engine::CircleCollider2D>();
    disc.SetIsTrigger(true);
    disc.SetRadius(1.38f);
    // The disc is shifted left of the shield's origin: in local units it spans x from -2.06 to
    // 0.70.
    disc.SetOffset({-0.68f, 0.0f});
    // Collider and object are switched off separately, so activating the object alone does not
    // make the shield catch anything.
    disc.SetEnabled(false);
    shield.SetActive(false);

    // The timer is not a child of the shield, so hiding the shield does not deactivate it.
    GameObject& timer = GameObject::Create("ShieldTimer");
    timer.AddComponent<ShieldTimer>().shieldSR = &sr;
    timer.SetActive(false);

    GameObject& warning = GameObject::Create("ShieldWaitWarning");
    warning.transform().SetPosition(PracticeLayout::kShieldWarning);
    auto& text = warning.AddComponent<engine::TextMesh>();
    text.characterSize = 0.3f;
    text.color = {1.0f, 0.85f, 0.3f, 1.0f};
    text.sortingOrder = PracticeLayout::kWorldText;
    warning.AddComponent<LocalizationTextMesh>().key = "SHIELD_WAIT";
    warning.SetActive(false);

    return {shield, timer, warning, &sr};
}
