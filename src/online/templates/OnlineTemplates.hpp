#pragma once

#include <array>
#include <string_view>

// The duel's templates: the network objects ("MultiSerializer" and the arrows, by the same
// names on every client), the two figures, their bows in pull states 1-4 and the quiver draw.
class OnlineTemplates {
  public:
    static constexpr std::array<std::string_view, 3> kArrows = {
        "Multi/arrowNormal", "Multi/arrowFlamed", "Multi/arrowStrong"};
    static constexpr std::string_view kPlayer = "Multi/Player";
    static constexpr std::string_view kEnemy = "Multi/Enemy";
    static constexpr std::array<std::string_view, 4> kPlayerBows = {
        "Multi/PlayerBow1", "Multi/PlayerBow2", "Multi/PlayerBow3", "Multi/PlayerBow4"};
    static constexpr std::array<std::string_view, 4> kEnemyBows = {
        "Multi/EnemyBow1", "Multi/EnemyBow2", "Multi/EnemyBow3", "Multi/EnemyBow4"};
    static constexpr std::string_view kStartArrow = "Multi/playerStartArrow";
    static constexpr std::array<std::string_view, 3> kBotArrows = {
        "Multi/botArrowNormal", "Multi/botArrowFlamed", "Multi/botArrowStrong"};
    static constexpr std::string_view kBot = "Multi/BotController";
    // Sorting order of the figures' legs; the rig orders the rest in front.
    static constexpr int kFigureOrder = 10;

    static void Register();
};
