#pragma once

#include "battle/enemies/EnemyType.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

// The arrow templates of the battle, by resource path: the player's arrows of each kind
// ("Single/arrowNormal", "Single/arrowFlamedFrame", "Single/arrowStrongFrame"), the enemy
// archers' arrows by kind ("Single/enemyArrowGreen" ...), the restored enemy arrow
// ("Single/enemyArrowStatePrefab") and the blood effect ("Single/bloodParticle").
class ArrowTemplates {
  public:
    static void Register();
    // The resource path of the arrow an archer of this kind holds.
    static std::string EnemyArrowPath(EnemyType type);

    // Where a new player arrow is made: at the bow, which moves it to its arrow spot while
    // aiming.
    static engine::Vector3 PlayerArrowStart() { return BattleLayout::PlayerBowPivot(); }
    // Sorting order of arrows: in front of the figures and the gifts, behind the shield.
    static constexpr int kArrowSortingOrder = BattleLayout::kGift + 5;
};
