#pragma once

#include "core/ItemTypes.hpp"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

class EnemyBehaviour;
class GameManager;

// What the head, body and leg zones share: which side the zone is on (its parent's tag),
// what entered it (the other collider's tag), and the zone's own body.
class HitZone {
  public:
    explicit HitZone(engine::GameObject& zone);

    // The zone belongs to the player's figure or to an enemy archer.
    bool OnPlayer() const;
    bool OnEnemy() const;
    // The enemy the zone belongs to; nullptr when it is none.
    EnemyBehaviour* Enemy() const;
    engine::Rigidbody2D* Body() const;

    // The kind of the player's arrows: the inventory's current arrow, or Standard.
    static ArrowType ArrowKind();
    // The battle controller, or nullptr outside the battle.
    static GameManager* Battle();
    // An enemy arrow that hit the player's zone stays in it.
    void Keep(engine::GameObject& arrow) const;

  private:
    engine::GameObject& zone_;
    engine::GameObject* parent_;
};
