#pragma once

#include <array>
#include <string>
#include <string_view>

// The range's and the tutorial's own templates: the player figure, the straw dummy, the
// practice arrows, the blood and the tutorial's opponent. The player's bows, the quiver draw,
// the opponent's bows and its health bar are the battle's templates, loaded by path.
class PracticeTemplates {
  public:
    static constexpr std::string_view kSaman = "Training/samanAdam";
    static constexpr std::array<std::string_view, 3> kTrainingArrows{
        "Training/arrowNormal", "Training/arrowFlamed", "Training/arrowStrong"};
    static constexpr std::string_view kLessonArrow = "Tutorial/arrow";
    static constexpr std::string_view kOpponent = "Tutorial/enemy";
    static constexpr std::string_view kOpponentArrow = "Tutorial/enemyArrow";
    static constexpr std::string_view kPlayer = "Practice/Player";
    static constexpr std::string_view kBlood = "Practice/blood";

    // The battle's green archer's bow in a pull look (0 to 4).
    static std::string OpponentBowPath(int look);
    static void Register();
};
