#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Routine.hpp"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
class Template;
} // namespace engine

class BattleControl;
struct BattleData;

// The player's bow as it looks: the equipment's sprites on the figure, the bow replaced by
// the template of each pull state, its turn with the aim, the arrow kind's effect, and the next
// arrow with its draw from the quiver.
class BowLooks {
  public:
    explicit BowLooks(BattleControl& battle);

    // The current bow's "Arrow" child (the arrow lying on the bow), looked up each time.
    engine::GameObject* BowArrow() const;
    void SetCurrentItems();
    void InstantiatePlayerArrow();
    void BowEmpty();
    void BowPull1();
    void BowPull2();
    void BowPull3();
    void BowPull4();
    void BowPullShieldActive();
    void ChangeBowRotation(engine::Quaternion q);

  private:
    void ShowArrowEffect(engine::GameObject& bow);
    void SetBowChildrenShown(bool shown);
    engine::Routine SadakAnimationRoutine();
    // Replaces the bow with a new one from the template, showing sprite.
    void ReplaceBow(const engine::Template* bowTemplate,
                    const std::shared_ptr<const engine::Sprite>& sprite);

    BattleControl& battle_;
    BattleData& data_;
};
