#pragma once

#include "core/SingletonBehaviour.hpp"
#include "core/StoredTime.hpp"

#include <functional>

// Schedules the two notifications that bring the player back: a weekly one on Saturday
// evening and a reminder a few days after the last start. On its first frame it replaces
// whatever was scheduled before. Lives with its scene.
class LocalNotificationController : public SingletonBehaviour<LocalNotificationController> {
  public:
    using LocalTime = StoredTime::LocalTime;

    // The device's local wall clock; replaceable for a fixed clock.
    std::function<LocalTime()> clock;

    LocalNotificationController();

    // The next Saturday 18:55 from now: today when the hour is not past 18 and it is still
    // to come, else the following one.
    static LocalTime GetClosestSaturday(LocalTime now);
    // Today 00:00 plus afterDays days, one more on a Thursday, plus 18:55.
    static LocalTime GetNextNotificationTime(LocalTime now, int afterDays);

    void SetRepeatNotification();
    void SetNextDayNotification();

  protected:
    void Start() override;
};
