#pragma once

#include "platform/engine/Routine.hpp"

#include <string_view>

class BattleControl;
struct BattleData;

// The one-time card of a new enemy kind: its name, text and picture, shown once per kind; it
// freezes the battle until the player closes it or opens the in-battle shop from it.
class NewKindCard {
  public:
    explicit NewKindCard(BattleControl& battle);

    void OpenNewEnemy(std::string_view type);
    void CloseNewEnemy();
    void CloseNewEnemyOpenShop();

  private:
    void HideCard();

    BattleControl& battle_;
    BattleData& data_;
};
