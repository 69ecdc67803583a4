#pragma once

#include <string>

// The enemy archers of each kind ("Single/JointEnemyGreenLastNew" ...
// "Single/JointEnemyTemplarBossBig"), their bow looks ("Single/EnemyBow_<kind>_<0..4>"), the health
// bar ("Single/EnemyHealthSlider") and the icons of a lucky reward ("Single/luckyCoin",
// "Single/luckyDiamond").
class EnemyTemplates {
  public:
    static void Register();
    // The resource path of a bow look of an archer picture set ("green", "templarboss", ...).
    static std::string BowPath(const std::string& art, int look);
};
