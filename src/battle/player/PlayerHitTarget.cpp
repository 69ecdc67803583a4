/*
 * Passes hits on the player's figure to the current battle controller, which takes the health;
 * without a controller they cost nothing.
 */
#include "battle/player/PlayerHitTarget.hpp"

#include "archery/HitZone.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"

void PlayerHitTarget::ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) {
    // Done before the controller is looked up, so the arrow stays in the zone even when no battle
    // counts the hit.
    zone.Keep(arrow);
    BattleControl* gm = BattleControl::Current();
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
    if (BattleControl* gm = BattleControl::Current()) gm->FireShotPlayer(zone.Body());
}

void PlayerHitTarget::BatHit() {
    if (BattleControl* gm = BattleControl::Current()) gm->BatCollide();
}
