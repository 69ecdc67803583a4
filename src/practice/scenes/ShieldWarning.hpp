#pragma once

namespace engine {
class GameObject;
}

// The warning shown when aiming under a raised shield, hidden.
struct ShieldWarning {
    static engine::GameObject& Build();
};
