#pragma once

#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/realtime/Realtime.hpp"
#include "support/LocalTimeServer.hpp"

#include <string>
#include <vector>

namespace testing_support {

// The menus with nothing outside the machine: the network time asked of a local server that
// stays silent, ads that load at once, no relay, the tutorial already done.
class OfflineMenus {
  public:
    void Configure() const {
        engine::Config::Set("time.server", "127.0.0.1");
        engine::Config::Set("time.port", std::to_string(clock_.port()));
        engine::Config::Set("device.internet", "lan");
        engine::Config::Set("ads.load_seconds", "0");
        engine::Config::Set(std::string(engine::Realtime::kRelaySetting), "127.0.0.1:9");
        SettingsStore::SetInt("TutorialFinished", 1);
    }

  private:
    LocalTimeServer clock_{
        [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>{}; }};
};

} // namespace testing_support
