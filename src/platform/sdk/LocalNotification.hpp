#pragma once

#include "platform/engine/Color.hpp"

#include <string>
#include <vector>

namespace engine {

// One notification for the scheduler: what it shows and how it alerts.
struct LocalNotification {
    int id = 0;
    double delaySeconds = 0.0; // from the moment it is scheduled; a past time means now
    std::string title;
    std::string text;
    std::string ticker;
    bool sound = true;
    std::vector<int> vibrationMs; // on/off pattern; empty: no vibration
    bool light = false;
    Color lightColor = Color::white();
    int lightOnMs = 0;
    int lightOffMs = 0;
    std::string smallIcon; // the scheduler's built-in icon name
    Color smallIconColor = Color::white();
    std::string largeIcon; // an app resource name
    bool exact = false;
    double repeatSeconds = 0.0; // 0: once
};

} // namespace engine
