/*
 * Keeps the schedule and the id counter together in one JSON store and holds no copy in memory.
 * Each changing call loads the store, alters its own part and writes the whole back, so the other
 * part survives. ToJson and FromJson are the two ends of the entry format and have to change
 * together.
 */
#include "platform/sdk/LocalNotifications.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/JsonFile.hpp"
#include "platform/sdk/UtcText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// Gives "#RRGGBBAA" with each channel clamped to 0..1 and rounded, e.g. (1, 0.5, 0, 1) becomes
// "#FF8000FF". The text is nine characters, so the buffer of ten just holds the terminating null.
std::string HexColor(Color c) {
    const auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b),
                  byte(c.a));
    return text;
}

// A missing colour, or one FromHex rejects, becomes white, which is also the default in
// LocalNotification.
Color ColorFrom(const json& value) {
    return Color::FromHex(value.is_string() ? value.get<std::string>() : "")
        .value_or(Color::white());
}

json Load() {
    if (auto store = ReadJsonObject(LocalNotifications::StoreFile())) return std::move(*store);
    Debug::LogWarning("notifications: the stored schedule is unreadable; starting afresh");
    return json::object();
}

void Save(const json& store) {
    if (!WriteJsonObject(LocalNotifications::StoreFile(), store))
        Debug::LogWarning("notifications: cannot write the schedule");
}

// Keeps both the requested delay as given and the due time worked out from it. The delay alone
// would not tell when the notification is to show, as the moment of scheduling is not stored.
json ToJson(const LocalNotification& n, std::chrono::system_clock::time_point due) {
    return {{"id", n.id},
            {"due", UtcText(due)},
            {"delay_seconds", n.delaySeconds},
            {"title", n.title},
            {"text", n.text},
            {"ticker", n.ticker},
            {"sound", n.sound},
            {"vibration_ms", n.vibrationMs},
            {"light",
             {{"on", n.light},
              {"color", HexColor(n.lightColor)},
              {"on_ms", n.lightOnMs},
              {"off_ms", n.lightOffMs}}},
            {"small_icon", {{"name", n.smallIcon}, {"color", HexColor(n.smallIconColor)}}},
            {"large_icon", n.largeIcon},
            {"exact", n.exact},
            {"repeat_seconds", n.repeatSeconds}};
}

// Missing fields get the same defaults as LocalNotification, so entries lacking some of them still
// load. The argument must be an object, since value() throws on anything else.
LocalNotifications::Entry FromJson(const json& j) {
    LocalNotifications::Entry e;
    LocalNotification& n = e.notification;
    n.id = j.value("id", 0);
    n.delaySeconds = j.value("delay_seconds", 0.0);
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.ticker = j.value("ticker", "");
    n.sound = j.value("sound", true);
    n.vibrationMs = j.value("vibration_ms", std::vector<int>{});
    const json light = j.value("light", json::object());
    n.light = light.value("on", false);
    n.lightColor = ColorFrom(light.value("color", json()));
    n.lightOnMs = light.value("on_ms", 0);
    n.lightOffMs = light.value("off_ms", 0);
    const json icon = j.value("small_icon", json::object());
    n.smallIcon = icon.value("name", "");
    n.smallIconColor = ColorFrom(icon.value("color", json()));
    n.largeIcon = j.value("large_icon", "");
    n.exact = j.value("exact", false);
    n.repeatSeconds = j.value("repeat_seconds", 0.0);
    // A missing or unparsable due time becomes the clock's epoch, so it reads as long past.
    e.due = ParseUtcText(j.value("due", "")).value_or(std::chrono::system_clock::time_point{});
    return e;
}

} // namespace

std::filesystem::path LocalNotifications::StoreFile() {
    return std::filesystem::path(Application::persistentDataPath()) / "notifications.json";
}

void LocalNotifications::CancelAll() {
    json store = Load();
    // Only the list is emptied. next_id stays in the store, so ids given out earlier are not
    // reused after a cancel.
    store["scheduled"] = json::array();
    Save(store);
}

int LocalNotifications::NextId() {
    json store = Load();
    // Ids start at 1 in a new store. The raised counter is saved before the id is returned, so the
    // next call, even after a restart, continues from there.
    const int id = store.value("next_id", 1);
    store["next_id"] = id + 1;
    Save(store);
    return id;
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    json store = Load();
    json& scheduled = store["scheduled"];
    if (!scheduled.is_array()) scheduled = json::array();
    // The due time is fixed now, from the wall clock. A delay of 90 gives now plus 90 seconds and
    // a delay of -5 gives now, while ToJson still stores the -5.
    const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, notification.delaySeconds)));
    scheduled.push_back(ToJson(notification, std::chrono::system_clock::now() + delay));
    Save(store);
}

std::vector<LocalNotifications::Entry> LocalNotifications::Scheduled() {
    const json store = Load();
    std::vector<Entry> out;
    // Entries come in the order they were scheduled, not by due time. Elements that are not
    // objects are skipped because FromJson cannot take them.
    if (const auto it = store.find("scheduled"); it != store.end() && it->is_array())
        for (const json& j : *it)
            if (j.is_object()) out.push_back(FromJson(j));
    return out;
}

} // namespace engine
