/*
 * Default reactions to fire and bats: a figure that overrides neither ignores both.
 */
#include "archery/HitTarget.hpp"

void HitTarget::FireHit(const HitZone&) {}

void HitTarget::BatHit() {}
