#pragma once

#include "platform/sdk/LocalNotification.hpp"

#include <chrono>
#include <filesystem>
#include <vector>

namespace engine {

// The notification scheduler. What is scheduled is kept as JSON in notifications.json in the
// data folder; the desktop shows nothing, the entries are the record. Main thread.
class LocalNotifications {
  public:
    struct Entry {
        LocalNotification notification;
        std::chrono::system_clock::time_point due; // first showing, UTC
    };

    // Removes every notification the app scheduled.
    static void CancelAll();
    // A fresh id, never handed out before in this data folder.
    static int NextId();
    // Schedules it to show after its delay (a negative delay counts as none).
    static void Schedule(const LocalNotification& notification);
    static std::vector<Entry> Scheduled();
    static std::filesystem::path StoreFile();
};

} // namespace engine
