#pragma once

#include "archery/HitTarget.hpp"
#include "core/ItemTypes.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

// One zone of a figure (head, body or legs) and the one dispatch all zones share: what entered
// the zone (the other collider's tag) goes to the figure that owns it (its parent's HitTarget).
class HitZone {
  public:
    explicit HitZone(engine::GameObject& zone);

    // The figure the zone belongs to; nullptr when its parent is none.
    HitTarget* Target() const;
    engine::Rigidbody2D* Body() const;
    engine::GameObject& Zone() const { return zone_; }

    // The kind of the player's arrows: the inventory's current arrow, or Standard.
    static ArrowType ArrowKind();
    // An arrow that hit the zone stays in it.
    void Keep(engine::GameObject& arrow) const;

    // Reports what entered the zone of this part to its figure; true when it was a hostile
    // arrow.
    bool Dispatch(HitPart part, engine::GameObject& entering) const;

  private:
    engine::GameObject& zone_;
    engine::GameObject* parent_;
};
