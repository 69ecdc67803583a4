#pragma once

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/StoredTime.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace menus_test {

// A local time of 2024-03-07 plus the given time of day.
inline StoredTime::LocalTime March7(std::chrono::milliseconds timeOfDay) {
    using namespace std::chrono;
    return local_days{year{2024} / March / 7} + timeOfDay;
}

// The game started straight into one of the equipment screens, with the wallet and anything
// else stored beforehand by Prepare, on a device clock the test sets.
class EquipmentFixture : public ::testing::Test {
  protected:
    testing_support::Harness h;
    StoredTime::LocalTime deviceNow = March7(std::chrono::hours{10});

    virtual const char* Scene() const = 0;
    virtual void Prepare() {}

    void SetUp() override { Open(); }

    void Open() {
        engine::Config::Set("ads.load_seconds", "0");
        Prepare();
        h.Start(Scene());
        Arrive();
        ASSERT_EQ(h.activeScene(), Scene());
    }
    // A new run of the game on the same data folder, back on the screen.
    void Reopen() {
        h.Restart();
        engine::Config::Set("ads.load_seconds", "0");
        h.Start(Scene());
        Arrive();
    }
    // As the menu opens the screen: with the banner hidden.
    void Arrive() {
        inventory().deviceClock = [this] { return deviceNow; };
        if (AdController* ads = AdController::instance()) ads->BannerHide();
        h.Step(2);
    }

    static InventoryController& inventory() { return *InventoryController::instance(); }
    bool Shown(const std::string& path) const { return h.Find(path) != nullptr; }
    std::string TextAt(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        const engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // The effects played so far on the general source, by clip name.
    static std::vector<std::string> Sounds() {
        return engine::Audio::Current()->recorder()->ClipsStartedBy("source");
    }
    static int Played(std::string_view clip) {
        const std::vector<std::string> sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    static std::string AnalyticsLog() {
        std::ifstream in(engine::Analytics::LogFile());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

} // namespace menus_test
