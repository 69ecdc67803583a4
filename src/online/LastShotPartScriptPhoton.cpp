/*
 * Handles a trigger contact between an arrow and a body part. The parent's tag picks the side, so
 * a part must hang directly under its figure; the arrow becomes the part's child, and the part's
 * Rigidbody2D goes to DuelControl as that side's last hit.
 */
#include "online/LastShotPartScriptPhoton.hpp"

#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

void LastShotPartScriptPhoton::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& arrow = other.gameObject();
    engine::Transform* parent = transform().parent();
    DuelControl* duel = DuelControl::Current();
    if (!arrow.CompareTag("Arrow") || !parent || !duel) return;
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (parent->gameObject().CompareTag("Enemy")) {
        arrow.transform().SetParent(&transform());
        duel->SetLastShotEnemyPart(body);
    } else if (parent->gameObject().CompareTag("Player")) {
        arrow.transform().SetParent(&transform());
        duel->SetLastShotPlayerPart(body);
    }
}
