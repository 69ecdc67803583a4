/*
 * Compares the helmet's world height with the limit each frame, then detaches and destroys it.
 */
#include "archery/HelmetScript.hpp"

#include "platform/engine/GameObject.hpp"

void HelmetScript::Update() {
    if (transform().position().y >= kRemoveBelowY) return;
    transform().SetParent(nullptr);
    engine::Destroy(gameObject());
}
