#pragma once

#include <array>
#include <string_view>

// The main menu archer's bow in its four pull states and its flying arrows.
class MenuArcherTemplates {
  public:
    // Sorting order of the archer's legs; its other parts stand in front by the rig.
    static constexpr int kFigureBase = 10;
    static constexpr std::array<std::string_view, 4> kBows{"Menu/PlayerBow1", "Menu/PlayerBow2",
                                                           "Menu/PlayerBow3", "Menu/PlayerBow4"};
    // By ArrowType.
    static constexpr std::array<std::string_view, 3> kArrows{"Menu/arrowNormal", "Menu/arrowFlamed",
                                                             "Menu/arrowStrong"};
    static void Register();
};
