#pragma once

#include "archery/HitTarget.hpp"
#include "platform/engine/Behaviour.hpp"

// On the player's figure: enemy arrows stay in the zone they struck and hurt the player through
// the battle controller, as do a small dragon's fire and a bat's bite.
class PlayerHitTarget : public engine::Behaviour, public HitTarget {
  public:
    std::string_view HostileArrowTag() const override { return "EnemyArrow"; }
    void ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) override;
    void FireHit(const HitZone& zone) override;
    void BatHit() override;
    // The battle pops the player's headshot text itself.
    bool PopsHeadshotText() const override { return false; }
};
