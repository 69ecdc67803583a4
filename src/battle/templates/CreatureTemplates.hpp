#pragma once

// The battle's flying creatures ("Single/Bat", "Single/Raven", "Single/Dragon"), the boss
// dragon ("Single/Dragon1") and its fireball ("Single/DragonFlame").
class CreatureTemplates {
  public:
    static void Register();
};
