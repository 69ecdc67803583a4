#pragma once

// The icons that fly from the daily reward popup to the wallet ("Menu/coinFly",
// "Menu/diamondFly"): an interface image each, for a parent under a canvas.
class MenuTemplates {
  public:
    static constexpr float kIconSize = 96.0f; // canvas units

    static void Register();
};
