/*
 * Checks when the two local notifications fall due and what they contain. The date functions take
 * the present time as an argument, so tables of fixed local times can test them, and the
 * controller asks a replaceable clock, so its whole start can be checked to the second. Both
 * notifications come at 18:55 local time: one on the coming Saturday and then weekly, the other
 * once, some days ahead.
 */
#include "core/LocalizationManager.hpp"
#include "platform/engine/AssetDir.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/sdk/LocalNotifications.hpp"
#include "services/FirebaseController.hpp"
#include "services/LocalNotificationController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

using namespace std::chrono;
using engine::LocalNotifications;
using testing_support::Harness;
using Controller = LocalNotificationController;

namespace {

// The date gives midnight, to which hours and minutes are added. The result is a local time
// without a zone, so the machine's zone plays no part in the tables.
Controller::LocalTime At(int y, unsigned mo, unsigned d, int hh, int mm) {
    return Controller::LocalTime{local_days{year{y} / month{mo} / day{d}}} + hours{hh} +
           minutes{mm};
}

// 2024-01-01 is a Monday.
TEST(NotificationScheduleTest, TheWeeklyOneIsTheComingSaturdayEvening) {
    struct Case {
        const char* name;
        Controller::LocalTime now;
        Controller::LocalTime due;
    };
    // The 6th is a Saturday. At 18:00 its 18:55 is still ahead, so the same day is due; at 18:57
    // it has passed, and a week later gives the 13th.
    const Case cases[] = {
        {"Wednesday morning", At(2024, 1, 3, 10, 0), At(2024, 1, 6, 18, 55)},
        {"Saturday afternoon", At(2024, 1, 6, 17, 0), At(2024, 1, 6, 18, 55)},
        {"Saturday 18:00", At(2024, 1, 6, 18, 0), At(2024, 1, 6, 18, 55)},
        {"Saturday night", At(2024, 1, 6, 20, 0), At(2024, 1, 13, 18, 55)},
        {"Saturday just past 18:55", At(2024, 1, 6, 18, 57), At(2024, 1, 13, 18, 55)},
        {"Friday night", At(2024, 1, 5, 19, 30), At(2024, 1, 6, 18, 55)},
        {"Sunday", At(2024, 1, 7, 9, 0), At(2024, 1, 13, 18, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto due = Controller::GetClosestSaturday(c.now);
        EXPECT_EQ(due, c.due);
        EXPECT_GT(due, c.now); // the delay is never negative
    }
}

TEST(NotificationScheduleTest, TheReminderComesDaysLaterAndADayMoreFromAThursday) {
    struct Case {
        const char* name;
        Controller::LocalTime now;
        int days;
        Controller::LocalTime due;
    };
    // Two days after Thursday the 4th would be Saturday the 6th, and the extra day makes it the
    // 7th. The other rows are plain sums, 1 + 2 = 3 and 2 + 7 = 9. The time of day in now has no
    // effect: 22:00 leads to 18:55 just as 9:00 does.
    const Case cases[] = {
        {"Monday, 2 days", At(2024, 1, 1, 9, 0), 2, At(2024, 1, 3, 18, 55)},
        {"Thursday, 2 days", At(2024, 1, 4, 22, 0), 2, At(2024, 1, 7, 18, 55)},
        {"Tuesday, 7 days", At(2024, 1, 2, 12, 0), 7, At(2024, 1, 9, 18, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Controller::GetNextNotificationTime(c.now, c.days), c.due);
    }
}

// On a fixed clock (Wednesday 2024-01-03 10:00) with English texts.
TEST(NotificationControllerTest, EachStartReplacesTheScheduleWithTheWeeklyOneAndTheReminder) {
    Harness h{Harness::EngineOnly()};
    engine::Config::Set("device.language", "en");
    // Stands for a notification from an earlier start. The count of two further down proves that
    // it was removed.
    engine::LocalNotification leftOver;
    leftOver.title = "left over";
    LocalNotifications::Schedule(leftOver);
    engine::GameObject& textsObject = engine::GameObject::Create("LocalizationManager");
    textsObject.SetActive(false); // it reads its files when it wakes
    textsObject.AddComponent<LocalizationManager>().languageFiles = {engine::AssetDir() /
                                                                     "languages" / "en.xml"};
    textsObject.SetActive(true);
    engine::GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
    auto& controller = engine::GameObject::Create("notifications").AddComponent<Controller>();
    // Must be set before the first frame, because the schedule is made when the controller starts.
    controller.clock = [] { return At(2024, 1, 3, 10, 0); };
    h.Step();

    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    const auto& weekly = scheduled[0].notification;
    const auto& reminder = scheduled[1].notification;
    // From Wednesday 10:00 to Saturday 18:55 it is 3 days, 8 hours and 55 minutes.
    EXPECT_EQ(weekly.delaySeconds, 3 * 86400 + 8 * 3600 + 55 * 60);
    EXPECT_EQ(weekly.repeatSeconds, 7 * 86400);
    EXPECT_TRUE(weekly.exact);
    EXPECT_EQ(weekly.vibrationMs, (std::vector<int>{500, 500, 500}));
    EXPECT_TRUE(weekly.light);
    EXPECT_EQ(weekly.lightOnMs, 1000);
    EXPECT_EQ(weekly.lightOffMs, 1000);
    EXPECT_EQ(weekly.lightColor.g, 0.0f);
    EXPECT_EQ(weekly.ticker, weekly.text);
    EXPECT_EQ(reminder.delaySeconds, 2 * 86400 + 8 * 3600 + 55 * 60); // Friday 18:55
    EXPECT_EQ(reminder.repeatSeconds, 0.0);
    for (const auto* n : {&weekly, &reminder}) {
        EXPECT_EQ(n->title, "Your rivals are waiting!");
        EXPECT_EQ(n->text, "Draw your bow and win the weekend duels.");
        EXPECT_TRUE(n->sound);
        EXPECT_EQ(n->smallIcon, "diamond");
        EXPECT_NEAR(n->smallIconColor.r * 255.0f, 232.0f, 0.5f);
        EXPECT_NEAR(n->smallIconColor.g * 255.0f, 78.0f, 0.5f);
        EXPECT_NEAR(n->smallIconColor.b * 255.0f, 46.0f, 0.5f);
        EXPECT_EQ(n->largeIcon, "app_icon");
    }
    EXPECT_NE(weekly.id, reminder.id);
    // The delay was worked out on the fixed clock, but due is counted from the real one, so it
    // lies that delay after the real present. Five seconds leave room for the test's own running
    // time.
    EXPECT_NEAR(duration<double>(scheduled[0].due - system_clock::now()).count(),
                weekly.delaySeconds, 5.0);
}

TEST(NotificationControllerTest, WithoutTextsTheNotificationsSayUndefined) {
    Harness h{Harness::EngineOnly()};
    // Neither the texts nor FirebaseController exist here, yet both notifications must still be
    // scheduled. No fixed clock is set either, so the delay can only be checked for not being
    // negative.
    engine::GameObject::Create("notifications").AddComponent<Controller>();
    h.Step();
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].notification.title, "Undefined");
    EXPECT_GE(scheduled[1].notification.delaySeconds, 0.0);
}

} // namespace
