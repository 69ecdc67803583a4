#pragma once

class GameManager;

// The battle scene's overlay: the pause button and item-slot icons, the end
// screens of the player's death and of a campaign victory, the pause screen and
// the exit dialogs and popups, the item offers and the health potion, with UIMain and the three
// campaign managers that drive them. Built after the head-up display (it adds the kills-left number
// to the campaign kill bar there).
class BattleOverlay {
  public:
    static void Build(GameManager& gm);
};
