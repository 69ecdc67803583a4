#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class SpriteRenderer;
}

// The player's shield in front of the figure (tagged "Shield", hidden, its circle collider
// off) and the object carrying its ShieldTimer.
struct ShieldObjects {
    engine::Ref<engine::GameObject> shield, timer;
    engine::Ref<engine::SpriteRenderer> look;

    // The shield standing at at, drawn at sortingOrder.
    static ShieldObjects Build(engine::Vector3 at, int sortingOrder);
};
