/*
 * Routes what entered a zone object to the HitTarget on the zone's parent, choosing the reaction
 * by tag. The parent is read once at construction, while the component is looked up anew on each
 * call.
 */
#include "archery/HitZone.hpp"

#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"

HitZone::HitZone(engine::GameObject& zone) : zone_(zone) {
    engine::Transform* parent = zone.transform().parent();
    parent_ = parent ? &parent->gameObject() : nullptr;
}

HitTarget* HitZone::Target() const {
    return parent_ ? parent_->GetComponent<HitTarget>() : nullptr;
}

engine::Rigidbody2D* HitZone::Body() const {
    return zone_.GetComponent<engine::Rigidbody2D>();
}

ArrowType HitZone::ArrowKind() {
    const InventoryController* inventory = InventoryController::instance();
    return inventory ? inventory->currentArrow : ArrowType::Standard;
}

void HitZone::Keep(engine::GameObject& arrow) const {
    // As a child of the zone the arrow moves along with that part of the figure.
    arrow.transform().SetParent(&zone_.transform());
}

bool HitZone::Dispatch(HitPart part, engine::GameObject& entering) const {
    HitTarget* target = Target();
    if (!target) return false;
    if (entering.CompareTag(target->HostileArrowTag())) {
        target->ArrowHit(part, *this, entering);
        return true;
    }
    // Fire skips the legs and a bat skips the body. Both still end in false, so a caller can tell
    // an arrow strike from the rest.
    if (entering.CompareTag("DragonFire") && part != HitPart::Leg)
        target->FireHit(*this);
    else if (entering.CompareTag("Bat") && part != HitPart::Body)
        target->BatHit();
    return false;
}
