/*
 * Replaces the player by a freshly instantiated figure that looks and stands like it, then lets
 * the figure's bodies fall. Fall drives the other methods in a fixed order: Match first makes the
 * copy agree with the player, the loop over the bodies then sets them free with a rest shape and a
 * push, and TakeStuck finally moves over what has no counterpart in the copy. Both walks pair
 * parts by name, level by level, so the names in the hierarchy are what ties the two figures
 * together.
 */
#include "battle/player/PlayerRagdoll.hpp"

#include "battle/BattleLayers.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Transform;

namespace {

// Looks at direct children only. A destroyed child still in the list is passed over, the first of
// several equal names wins, and nullptr means there is no counterpart.
Transform* ChildNamed(Transform& parent, const std::string& name) {
    for (Transform* child : parent.children())
        if (child->gameObject().IsAlive() && child->gameObject().name == name) return child;
    return nullptr;
}

// Side of the rest shape of a part that has no hit zone of its own (arms, hands, helmet).
constexpr float kLimbSide = 0.14f;
// Grip of the rest shapes on the ground.
constexpr float kRestFriction = 1.0f;

} // namespace

void PlayerRagdoll::AddRestShape(GameObject& part) {
    // The shape sits on a child of its own, so it can be on the ragdoll layer while the part and
    // its hit zone keep theirs.
    GameObject& rest = GameObject::Create("rest", &part.transform());
    rest.layer = BattleLayers::kRagdoll;
    engine::Collider2D* shape = nullptr;
    // A circle takes precedence over a box; a part with neither gets a box of 0.14 by 0.14.
    if (const auto* round = part.GetComponent<engine::CircleCollider2D>()) {
        auto& circle = rest.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(round->radius());
        circle.SetOffset(round->offset());
        shape = &circle;
    } else {
        const auto* zone = part.GetComponent<engine::BoxCollider2D>();
        auto& box = rest.AddComponent<engine::BoxCollider2D>();
        box.SetSize(zone ? zone->size() : engine::Vector2{kLimbSide, kLimbSide});
        if (zone) box.SetOffset(zone->offset());
        shape = &box;
    }
    shape->SetFriction(kRestFriction);
}

void PlayerRagdoll::Match(Transform& from, Transform& to) {
    if (auto* look = from.gameObject().GetComponent<engine::SpriteRenderer>())
        if (auto* copy = to.gameObject().GetComponent<engine::SpriteRenderer>()) {
            copy->sprite = look->sprite;
            copy->color = look->color;
            copy->flipX = look->flipX;
        }
    // Walks a copy of the child list, because the loop destroys children.
    for (Transform* part : std::vector(to.children())) {
        GameObject& go = part->gameObject();
        if (!go.IsAlive()) continue;
        Transform* original = ChildNamed(from, go.name);
        if (!original) {
            engine::Destroy(go);
            continue;
        }
        part->SetLocalPosition(original->localPosition());
        part->SetLocalRotation(original->localRotation());
        part->SetLocalScale(original->localScale());
        // Copies the part's own flag, not whether it is visible in the end, so a part below a
        // hidden parent keeps its own state.
        go.SetActive(original->gameObject().activeSelf());
        Match(*original, *part);
    }
}

void PlayerRagdoll::TakeStuck(Transform& from, Transform& to) {
    // SetParent takes the child out of this list, hence the copy.
    for (Transform* part : std::vector(from.children())) {
        GameObject& go = part->gameObject();
        if (!go.IsAlive()) continue;
        if (Transform* counterpart = ChildNamed(to, go.name)) {
            TakeStuck(*part, *counterpart);
            continue;
        }
        // Read before the change of parent and written back after it, so the object sits on the
        // new part just as it sat on the old one.
        const engine::Vector3 local = part->localPosition();
        const engine::Quaternion turn = part->localRotation();
        part->SetParent(&to);
        part->SetLocalPosition(local);
        part->SetLocalRotation(turn);
    }
}

GameObject& PlayerRagdoll::Fall(GameObject& player, engine::Ref<engine::Rigidbody2D>& lastShotPart,
                                bool helmetStays) {
    GameObject& copy =
        engine::Instantiate(player, player.transform().position(), player.transform().rotation());
    Match(player.transform(), copy.transform());
    // Match sets flags only below the root, so the root is switched on here.
    copy.SetActive(true);
    player.SetActive(false);

    // Has to follow Match, which would hide the arms again if the player's were hidden.
    for (const char* arm : {"upperArmRight", "lowerArmRight", "handRight", "upperArmLeft",
                            "lowerArmLeft", "handLeft"})
        if (Transform* part = copy.transform().Find(arm)) part->gameObject().SetActive(true);
    if (Transform* helmet = copy.transform().Find("head/helmet"))
        if (auto* outline = helmet->gameObject().GetComponent<engine::PolygonCollider2D>())
            outline->SetEnabled(false);

    const GameObject* hitPart = lastShotPart ? &lastShotPart->gameObject() : nullptr;
    // The name is kept before the reset, as the reference still points into the player. If no
    // freed part of the copy bears it, the reference stays empty and the harder push is left out.
    const std::string hitName = hitPart ? hitPart->name : std::string();
    lastShotPart.reset();
    for (engine::Rigidbody2D* body : copy.GetComponentsInChildren<engine::Rigidbody2D>()) {
        const GameObject& part = body->gameObject();
        if (helmetStays && part.name == "helmet") continue;
        body->SetIsKinematic(false);
        AddRestShape(body->gameObject());
        body->AddForce({engine::Random::Range(-100.0f, -50.0f), 0.0f});
        if (hitPart && part.name == hitName) lastShotPart = body;
    }
    // Comes on top of the random push: a part that drew -60 gets -860 in all.
    if (engine::Rigidbody2D* hit = lastShotPart.get()) hit->AddForce({-800.0f, 0.0f});
    // Runs after the loop, so bodies that stuck objects may carry get neither a rest shape nor a
    // push.
    TakeStuck(player.transform(), copy.transform());
    return copy;
}
