/*
 * Answers which side a hit zone is on and gives access to its body, its enemy and the battle
 * controller. It holds a reference and a plain pointer without owning either, so it must not
 * outlive the zone or its parent.
 */
#include "battle/HitZone.hpp"

#include "battle/EnemyBehaviour.hpp"
#include "battle/GameManager.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"

// A zone without a parent gets a null parent_ and then counts as neither player nor enemy.
HitZone::HitZone(engine::GameObject& zone) : zone_(zone) {
    engine::Transform* parent = zone.transform().parent();
    parent_ = parent ? &parent->gameObject() : nullptr;
}

bool HitZone::OnPlayer() const {
    return parent_ && parent_->CompareTag("Player");
}

bool HitZone::OnEnemy() const {
    return parent_ && parent_->CompareTag("Enemy");
}

EnemyBehaviour* HitZone::Enemy() const {
    return OnEnemy() ? parent_->GetComponent<EnemyBehaviour>() : nullptr;
}

engine::Rigidbody2D* HitZone::Body() const {
    return zone_.GetComponent<engine::Rigidbody2D>();
}

ArrowType HitZone::ArrowKind() {
    const InventoryController* inventory = InventoryController::instance();
    return inventory ? inventory->currentArrow : ArrowType::Standard;
}

GameManager* HitZone::Battle() {
    return GameManager::instance();
}

void HitZone::Keep(engine::GameObject& arrow) const {
    // As a child of the zone, the arrow moves along with it.
    arrow.transform().SetParent(&zone_.transform());
}
