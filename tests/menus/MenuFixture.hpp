#pragma once

#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "support/Harness.hpp"
#include "support/LocalTimeServer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace menus_test {

// Seconds since 1900-01-01 UTC of noon on a day, as a time server sends them. Noon keeps
// the day the same in any time zone a test machine may have.
inline std::uint32_t NoonOf(std::chrono::year_month_day day) {
    using namespace std::chrono;
    constexpr std::int64_t kUnixEpochSince1900 = 2208988800;
    const auto noon = sys_days{day} + hours{12};
    return static_cast<std::uint32_t>(noon.time_since_epoch() / seconds{1} + kUnixEpochSince1900);
}

// The game from its start-up road to the main menu, with the network time from a local time
// server (silent while `serverSeconds` is 0) and ads that load at once.
class MenuFixture : public ::testing::Test {
  protected:
    testing_support::Harness h;
    std::atomic<std::uint32_t> serverSeconds{0};
    testing_support::LocalTimeServer clock{[this](std::span<const std::uint8_t>) {
        const std::uint32_t s = serverSeconds.load();
        return s == 0 ? std::vector<std::uint8_t>{}
                      : testing_support::LocalTimeServer::ServerReply(s, 0);
    }};

    // Settings of the run, set again after each restart (a run reads its own ini file).
    virtual void Configure() {
        using engine::Config;
        Config::Set("time.server", "127.0.0.1");
        Config::Set("time.port", std::to_string(clock.port()));
        Config::Set("time.receive_timeout_ms", "150");
        Config::Set("device.internet", "lan");
        Config::Set("ads.load_seconds", "0");
    }
    // Settings stored before the menu opens.
    virtual void Prepare() { SettingsStore::SetInt("TutorialFinished", 1); }

    void SetUp() override { OpenMenu(); }

    void OpenMenu() {
        Configure();
        Prepare();
        h.Start("MainMenu");
        h.Step(2);
        ASSERT_EQ(h.activeScene(), "MainMenu");
    }
    // A new run of the game on the same data folder.
    void RestartGame() {
        h.Restart();
        Configure();
        h.Start("MainMenu");
        h.Step(2);
    }

    bool Shown(const std::string& path) const { return h.Find(path) != nullptr; }
    bool WaitFor(const std::function<bool()>& done) { return testing_support::StepUntil(h, done); }
};

} // namespace menus_test
