#pragma once

#include <string_view>

// Whether the player has finished the tutorial (the stored int "TutorialFinished", default 0):
// the menu's play button leads to the tutorial until then.
class TutorialProgress {
  public:
    static constexpr std::string_view kFinishedKey = "TutorialFinished";
    static bool Finished();
    static void SetFinished();
};
