#pragma once

#include "platform/engine/GameObject.hpp"

namespace engine {
class SpriteRenderer;
}

// The player's shield in front of the figure (tagged "Shield", hidden, its circle collider
// off), the object carrying its ShieldTimer, and the warning shown when aiming under it.
struct ShieldObjects {
    engine::Ref<engine::GameObject> shield, timer, warning;
    engine::Ref<engine::SpriteRenderer> look;

    static ShieldObjects Build();
};
