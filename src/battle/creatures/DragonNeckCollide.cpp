/*
 * Passes an arrow's touch to the dragon on the direct parent, which works out the damage; the
 * arrow is left alone.
 */
#include "battle/creatures/DragonNeckCollide.hpp"

#include "battle/creatures/DragonBehaviour.hpp"
#include "platform/physics/Collider2D.hpp"

void DragonNeckCollide::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Arrow")) return;
    if (engine::Transform* parent = transform().parent())
        if (auto* dragon = parent->gameObject().GetComponent<DragonBehaviour>())
            dragon->NeckShotDragon();
}
