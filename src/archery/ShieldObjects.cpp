/*
 * Assembles the shield and a separate timer object, both inactive, and links the timer to the
 * shield's sprite so that it can fade it.
 */
#include "archery/ShieldObjects.hpp"

#include "archery/ShieldTimer.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

using engine::GameObject;

ShieldObjects ShieldObjects::Build(engine::Vector3 at, int sortingOrder) {
    GameObject& shield = GameObject::Create("Shield");
    shield.tag = "Shield";
    shield.transform().SetPosition(at);
    auto& sr = shield.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite("battle/shield_Standard");
    sr.sortingOrder = sortingOrder;
    auto& disc = shield.AddComponent<engine::CircleCollider2D>();
    disc.SetIsTrigger(true);
    disc.SetRadius(1.38f);
    // Shifts the disc to the left: with radius 1.38 it spans local x from -2.06 to 0.70.
    disc.SetOffset({-0.68f, 0.0f});
    disc.SetEnabled(false);
    shield.SetActive(false);

    // Being an object of its own, the timer has to be activated separately from the shield.
    GameObject& timer = GameObject::Create("ShieldTimer");
    timer.AddComponent<ShieldTimer>().shieldSR = &sr;
    timer.SetActive(false);

    return {shield, timer, &sr};
}
