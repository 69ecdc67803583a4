#pragma once

#include <string_view>

namespace engine {
class GameObject;
} // namespace engine

class HitZone;

// Which zone of a figure was struck.
enum class HitPart { Head, Body, Leg };

// The figure that owns hit zones: a component on the zones' parent. The zones find it there and
// report what struck them; each kind of archer (battle, duel, training, tutorial) states only
// what a hit does to it.
class HitTarget {
  public:
    virtual ~HitTarget() = default;

    // The tag of the arrows that hurt this figure.
    virtual std::string_view HostileArrowTag() const = 0;
    // A hostile arrow entered the zone.
    virtual void ArrowHit(HitPart part, const HitZone& zone, engine::GameObject& arrow) = 0;
    // A small dragon's fire reached the head or the body.
    virtual void FireHit(const HitZone& zone);
    // A bat bit the head or the legs.
    virtual void BatHit();
    // Whether the head zone pops the figure's "headshotText" when an arrow strikes it.
    virtual bool PopsHeadshotText() const { return true; }

  protected:
    HitTarget() = default;
    HitTarget(const HitTarget&) = default;
    HitTarget& operator=(const HitTarget&) = default;
};
