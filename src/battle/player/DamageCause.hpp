#pragma once

#include <array>
#include <string_view>

// What took the player's health, for the battle's damage tally.
enum class DamageCause { ArcherArrows, CreatureBites, CreatureFire, DragonFire };

inline constexpr std::array<std::string_view, 4> kDamageCauseNames{
    "archer arrows", "creature bites", "creature fire", "dragon fire"};
