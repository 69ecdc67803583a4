#pragma once

#include "archery/HitTarget.hpp"
#include "platform/engine/Behaviour.hpp"

// The straw dummy of the training range: every arrow that enters its head, body or leg zone
// is a hit on the range (no per-arrow count, so a piercing arrow strikes each zone it crosses).
class SamanAdam : public engine::Behaviour, public HitTarget {
  public:
    std::string_view HostileArrowTag() const override { return "Arrow"; }
    void ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) override;
    bool PopsHeadshotText() const override { return false; }
};
