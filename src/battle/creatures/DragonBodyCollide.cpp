/*
 * Turns an arrow's touch on this zone into a small health loss for the dragon above it in the
 * hierarchy, then removes the arrow.
 */
#include "battle/creatures/DragonBodyCollide.hpp"

#include "battle/creatures/DragonBehaviour.hpp"
#include "platform/physics/Collider2D.hpp"

void DragonBodyCollide::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& arrow = other.gameObject();
    if (!arrow.CompareTag("Arrow")) return;
    // The parent is searched first, the grandparent only when the parent has no DragonBehaviour.
    DragonBehaviour* dragon = nullptr;
    if (engine::Transform* parent = transform().parent()) {
        dragon = parent->gameObject().GetComponent<DragonBehaviour>();
        if (!dragon)
            if (engine::Transform* grandparent = parent->parent())
                dragon = grandparent->gameObject().GetComponent<DragonBehaviour>();
    }
    if (dragon) dragon->health -= kDamage;
    engine::Destroy(arrow);
}
