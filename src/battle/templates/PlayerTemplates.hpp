#pragma once

// The player's templates: the figure ("Single/Player"), the bow in each pull state
// ("Single/PlayerBow" ... "Single/PlayerBow4", "Single/PlayerBowShieldActive",
// "Single/PlayerBowChukonu") and the draw from the quiver ("Single/playerArrowStart").
class PlayerTemplates {
  public:
    static void Register();
};
