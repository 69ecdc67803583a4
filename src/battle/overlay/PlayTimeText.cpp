/*
 * Turns whole seconds into clock text; 93784 gives "02:03:04", its full day dropped.
 */
#include "battle/overlay/PlayTimeText.hpp"

#include <cstdio>

std::string PlayTimeText::Format(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
}
