#pragma once

#include "archery/ShotForceSolver.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Physics2D.hpp"
#include "support/Harness.hpp"

#include <cmath>
#include <string_view>

namespace online_test {

// Draws the nocked arrow toward a part of the opponent's figure: the aim angle with a force inside
// the bow's range that the stepped flight carries through the body; nothing while the arrow is not
// ready.
// above: how far over the part's pivot to aim.
inline void Shoot(testing_support::Harness& h, std::string_view part = "body", float above = 0.0f) {
    MultiGameContPhoton* duel = MultiGameContPhoton::instance();
    engine::GameObject* arrow = duel ? duel->activeArrow.get() : nullptr;
    auto* movement = arrow ? arrow->GetComponent<ArrowMovementPhoton>() : nullptr;
    if (!movement || movement->isThrown || duel->IsGamePaused() || !duel->enemy ||
        !duel->enemy->activeSelf() ||
        engine::Time::time() - movement->startTime < movement->throwInterval + 0.2f)
        return;
    engine::Transform* body = duel->enemy->transform().Find(part);
    if (!body) return;
    const engine::Vector2 g2 = engine::Physics2D::gravity();
    const engine::Vector3 g{g2.x, g2.y, 0.0f};
    const engine::Vector3 touch{-1.0f, 0.0f, 0.0f};
    h.Touch(touch);
    engine::Vector3 end = touch;
    for (int pass = 0; pass < 3; ++pass) {
        const engine::Vector3 start = arrow->transform().position();
        for (float degrees = 5.0f; degrees <= 60.0f; degrees += 2.5f) {
            const float r = degrees * 3.14159265f / 180.0f;
            const engine::Vector3 dir{std::cos(r), std::sin(r), 0.0f};
            const float f = ShotForceSolver::ForceThrough(
                start, dir, body->position() + engine::Vector3{0.0f, above, 0.0f}, g);
            if (f < 10.5f || f > 29.5f) continue;
            end = touch - dir * (f / 20.0f);
            break;
        }
        h.Drag(end);
    }
    h.Release(end);
}

} // namespace online_test
