#pragma once

#include "platform/engine/Routine.hpp"

class BattleControl;
struct BattleData;

// The player's shield: the taps on the shield side that raise it (one or two uses a wave), its
// time up by kind, the bow's shield pose, and its drop.
class ShieldControl {
  public:
    explicit ShieldControl(BattleControl& battle);

    // Whether the shield is up and it is not the permeable one: the bow and aim stand still.
    bool NonPermeableShieldUp() const;
    void HandleShieldTaps();
    void DropShield();
    // Every spawn renews the shield uses of the wave and drops a raised shield.
    void RenewShieldUses();

  private:
    bool ShieldTapBlocked() const;
    engine::Routine ShieldActiveRoutine();

    BattleControl& battle_;
    BattleData& data_;
    engine::Coroutine shieldRoutine_;
};
