#pragma once

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/StoredTime.hpp"
#include "core/TimeManager.hpp"
#include "menus/MenuFixture.hpp"
#include "menus/campaign/CampaignMap.hpp"
#include "menus/campaign/TownTimerRules.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <chrono>
#include <string>

namespace menus_test {

// The game opened on a campaign scene, with a device clock of the test's own (it stands
// still unless the test moves it) and the network time of the local time server.
class CampaignFixture : public MenuFixture {
  protected:
    static constexpr const char* kContent = "Canvas/MapScroll/Viewport/Content/";

    StoredTime::LocalTime deviceNow = StoredTime::LocalTime{std::chrono::local_days{
                                          std::chrono::year{2024} / std::chrono::March / 7}} +
                                      std::chrono::hours{9};

    void SetUp() override {}
    void TearDown() override { EXPECT_EQ(h.errorCount(), 0); }

    // The game started on the island screen with the test's device clock, then the scene.
    void Open(const std::string& scene) {
        Configure();
        Prepare();
        h.Start("CampaignIsland");
        InventoryController::instance()->deviceClock = [this] { return deviceNow; };
        if (scene != "CampaignIsland") h.LoadScene(scene);
        h.Step(2);
        ASSERT_EQ(h.activeScene(), scene);
    }
    void Reopen(const std::string& scene) {
        h.LoadScene(scene);
        h.Step(2);
    }
    void BackKey() {
        h.PressKey(engine::KeyCode::Escape);
        h.Step();
        h.ReleaseKey(engine::KeyCode::Escape);
        h.Step();
    }

    static std::string Town(int n) { return std::string(kContent) + "Town-" + std::to_string(n); }
    static std::string TownPart(int n, const std::string& part) {
        return Town(n) + "/" + part + std::to_string(n);
    }
    std::string TextAt(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool Interactable(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        const auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }

    // A town's timer as the battle or a collection leaves it: its period began secondsAgo.
    void StartTimer(const std::string& prefix, int town, std::int64_t secondsAgo, float interval) {
        const std::string key = prefix + std::to_string(town);
        SettingsStore::SetString(key + "StartTime",
                                 TownTimerRules::StartText(deviceNow, secondsAgo));
        SettingsStore::SetFloat(key + "TimeInterval", interval);
    }
    std::int64_t SecondsSinceStart(const std::string& prefix, int town) const {
        const auto start = StoredTime::ParseDeviceTime(
            SettingsStore::GetString(prefix + std::to_string(town) + "StartTime"));
        if (!start) return -1;
        return std::chrono::duration_cast<std::chrono::seconds>(deviceNow -
                                                                StoredTime::ToLocalTime(*start))
            .count();
    }

    // The time server answers with this local time (whole seconds).
    void ServeNetworkTime(StoredTime::LocalTime local) {
        using namespace std::chrono;
        constexpr std::int64_t kUnixEpochSince1900 = 2208988800;
        // The local time a server instant shows here, found by the device's own conversion.
        const auto guess = sys_seconds{floor<seconds>(local.time_since_epoch())};
        const auto offset =
            StoredTime::ToLocalTime(guess) - StoredTime::LocalTime{guess.time_since_epoch()};
        const auto instant = guess - duration_cast<seconds>(offset);
        serverSeconds =
            static_cast<std::uint32_t>(instant.time_since_epoch().count() + kUnixEpochSince1900);
    }
};

} // namespace menus_test
