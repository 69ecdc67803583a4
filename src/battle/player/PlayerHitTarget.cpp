#include "battle/player/PlayerHitTarget.hpp"

#include "archery/HitZone.hpp"
#include "battle/GameManager.hpp"

void PlayerHitTarget::ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) {
    zone.Keep(arrow);
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    switch (part) {
    case HitPart::Head:
        gm->HeadShotPlayer(zone.Body());
        break;
    case HitPart::Body:
        gm->BodyShotPlayer(zone.Body());
        break;
    case HitPart::Leg:
        gm->LegShotPlayer(zone.Body());
        break;
    }
}

void PlayerHitTarget::FireHit(const HitZone& zone) {
    if (GameManager* gm = GameManager::instance()) gm->BodyShotPlayer(zone.Body());
}

void PlayerHitTarget::BatHit() {
    if (GameManager* gm = GameManager::instance()) gm->BatCollide();
}
