#pragma once

#include <string_view>

// A screen still to be built: the menu's meadow, its title (a language key), a word that it
// is coming, and the home button; with tutorialRoad, the lesson's hint and the button on to
// the real battle in place of that word.
void BuildPlaceholderScene(std::string_view titleKey, bool tutorialRoad);
