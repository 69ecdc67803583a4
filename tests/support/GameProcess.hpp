#pragma once

#include "support/Harness.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// The game as a process of its own: this test program run again on one (disabled) test that
// plays a role, told its relay and its status file through the environment. The role marks
// the stages it reaches in the status file; the process is killed if still running when this
// goes.
class GameProcess {
  public:
    static constexpr const char* kRelayVariable = "QF_GAME_RELAY";
    static constexpr const char* kStatusVariable = "QF_GAME_STATUS";

    // extraEnv: more NAME=value entries for the role.
    GameProcess(const std::string& test, std::uint16_t relayPort, std::string name,
                std::vector<std::string> extraEnv = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool Reached(const std::string& stage) const;
    bool WaitFor(const std::string& stage, std::chrono::seconds limit) const;
    // Its exit status, or -1 when it does not end in time (it is killed then).
    int Reap(std::chrono::seconds limit);
    std::string Output() const;

    // In the role: marks a stage reached.
    static void Mark(const std::string& stage);
    // In the role: steps the game at wall-clock pace (as --realtime runs) until done() holds.
    static bool Paced(Harness& h, const std::function<bool()>& done, std::chrono::seconds limit);

  private:
    pid_t pid_ = -1;
    std::filesystem::path dir_;
    std::string name_;
};

} // namespace testing_support
