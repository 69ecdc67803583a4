/*
 * Schedules a repeating Saturday notification and a single reminder on the device. Start cancels
 * everything before it schedules the two again, so each start replaces the pair and moves the
 * reminder further out. Both target times are worked out on the local wall clock and then turned
 * into a delay in seconds from now.
 */
#include "services/LocalNotificationController.hpp"

#include "core/LocalizationManager.hpp"
#include "platform/sdk/LocalNotifications.hpp"
#include "services/FirebaseController.hpp"

#include <algorithm>

using namespace std::chrono;
using engine::LocalNotification;
using engine::LocalNotifications;

namespace {

constexpr auto kNotificationTime = hours(18) + minutes(55);
constexpr int kLatestHourForToday = 18;
constexpr double kWeekSeconds = 7 * 24 * 3600;
constexpr int kDefaultReminderDays = 2;
const engine::Color kIconTint{232.0f / 255.0f, 78.0f / 255.0f, 46.0f / 255.0f, 1.0f};
const engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

std::string Text(std::string_view key) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetText(key) : std::string("Undefined");
}

// A target already past gives 0 instead of a negative delay, as with 0 days at 20:00 on a Monday,
// when 18:55 has gone.
double SecondsUntil(StoredTime::LocalTime target, StoredTime::LocalTime now) {
    return std::max(0.0, duration<double>(target - now).count());
}

LocalNotification Common() {
    LocalNotification n;
    n.id = LocalNotifications::NextId();
    n.title = Text("LOCAL_NOTIF_TITLE");
    n.text = Text("LOCAL_NOTIF_TEXT");
    n.sound = true;
    n.smallIcon = "diamond";
    n.smallIconColor = kIconTint;
    n.largeIcon = "app_icon";
    return n;
}

} // namespace

LocalNotificationController::LocalNotificationController()
    : clock([] { return StoredTime::ToLocalTime(system_clock::now()); }) {}

LocalNotificationController::LocalTime
LocalNotificationController::GetClosestSaturday(LocalTime now) {
    const local_days today = floor<days>(now);
    local_days day = today;
    // Only whole hours are compared. Saturday 19:00 moves on to Sunday, and the loop then finds
    // the Saturday after; Saturday 18:57 still counts as hour 18, stays on today and is moved a
    // week by the last check. Friday 20:00 starts the search on Saturday and stops there.
    if (hh_mm_ss(now - today).hours().count() > kLatestHourForToday) day += days(1);
    while (weekday(day) != Saturday)
        day += days(1);
    LocalTime target = day + kNotificationTime;
    // Saturday between 18:55 and 19:00: this week's time has just gone.
    if (target <= now) target += days(7);
    return target;
}

LocalNotificationController::LocalTime
LocalNotificationController::GetNextNotificationTime(LocalTime now, int afterDays) {
    local_days day = floor<days>(now) + days(afterDays);
    // The day tested is today, not the target. With 2 days, a Thursday would lead to Saturday
    // 18:55, the moment of the weekly notification; the extra day makes it Sunday.
    if (weekday(floor<days>(now)) == Thursday) day += days(1);
    return day + kNotificationTime;
}

void LocalNotificationController::Start() {
    LocalNotifications::CancelAll();
    SetRepeatNotification();
    SetNextDayNotification();
}

void LocalNotificationController::SetRepeatNotification() {
    const LocalTime now = clock();
    LocalNotification n = Common();
    n.delaySeconds = SecondsUntil(GetClosestSaturday(now), now);
    n.ticker = n.text;
    n.vibrationMs = {500, 500, 500};
    n.light = true;
    n.lightColor = kMagenta;
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    n.exact = true;
    n.repeatSeconds = kWeekSeconds;
    LocalNotifications::Schedule(n);
}

void LocalNotificationController::SetNextDayNotification() {
    const LocalTime now = clock();
    // The remote fetch may still be running at this point, in which case the field's built-in
    // value is used. The constant serves only when there is no remote controller.
    const FirebaseController* remote = FirebaseController::instance();
    const int afterDays = remote ? remote->GetLocalNotifAfterDaysValue(1) : kDefaultReminderDays;
    LocalNotification n = Common();
    n.delaySeconds = SecondsUntil(GetNextNotificationTime(now, afterDays), now);
    LocalNotifications::Schedule(n);
}
