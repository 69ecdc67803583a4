#pragma once

#include <string>

// The play time of a battle as the end screens show it.
class PlayTimeText {
  public:
    // Hours, minutes and seconds of whole seconds, two digits each ("01:02:05"); whole days
    // are dropped from the hours. Negative seconds read as 0.
    static std::string Format(int seconds);
};
