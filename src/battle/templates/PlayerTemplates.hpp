#pragma once

// The player's templates: the figure ("Single/Player"), the bow in each pull state
// ("Single/PlayerBow" ... "Single/PlayerBow4", "Single/PlayerBowShieldActive",
// "Single/PlayerBowChukonu") and the draw from the quiver ("Single/playerArrowStart").
class PlayerTemplates {
  public:
    static void Register();

    // The bow's arrow spot (the centre of the nocked arrow) in the bow's frame, at pull 1.
    static constexpr float kArrowSpotPull1 = 0.84f;
};
