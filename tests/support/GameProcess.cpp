/*
 * Runs this test binary again as a child process and follows it through two files in a private
 * folder, one for its output and one for the stages it has reached. The child appends stages with
 * Mark, and the parent polls for them with Reached and WaitFor. Reap collects the exit status, and
 * the destructor kills a child not yet reaped before removing the folder.
 */
#include "support/GameProcess.hpp"

#include "support/Spawn.hpp"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

GameProcess::GameProcess(const std::string& test, std::uint16_t relayPort, std::string name,
                         std::vector<std::string> extraEnv)
    : name_(std::move(name)) {
    dir_ = fs::temp_directory_path() / ("qf-game-" + std::to_string(getpid()) + "-" +
                                        std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
    // The link leads to the running binary whatever the working directory or argv[0].
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{self, "--gtest_filter=" + test,
                                  "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env{
        std::string(kRelayVariable) + "=127.0.0.1:" + std::to_string(relayPort),
        std::string(kStatusVariable) + "=" + (dir_ / (name_ + ".status")).string()};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    pid_ = Spawn(std::move(args), dir_ / (name_ + ".out"), std::move(env));
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

// Compares whole lines, so a stage "menu" is not met by "menu2". A status file not yet created
// reads as empty.
bool GameProcess::Reached(const std::string& stage) const {
    std::istringstream lines(ReadAll(dir_ / (name_ + ".status")));
    for (std::string line; std::getline(lines, line);)
        if (line == stage) return true;
    return false;
}

bool GameProcess::WaitFor(const std::string& stage, std::chrono::seconds limit) const {
    const auto until = Clock::now() + limit;
    while (!Reached(stage)) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Also gives -1 when the process never started or was ended by a signal.
int GameProcess::Reap(std::chrono::seconds limit) {
    if (pid_ <= 0) return -1;
    int status = 0;
    const auto until = Clock::now() + limit;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (Clock::now() > until) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Forgets the reaped process, so the destructor cannot signal another one that has since been
    // given the same number.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameProcess::Output() const {
    return ReadAll(dir_ / (name_ + ".out"));
}

void GameProcess::Mark(const std::string& stage) {
    // Appends and closes at once, so the parent's next poll sees the stage. Without the variable,
    // as in an ordinary run, nothing is written.
    if (const char* file = std::getenv(kStatusVariable))
        std::ofstream(file, std::ios::app) << stage << "\n";
}

bool GameProcess::Paced(Harness& h, const std::function<bool()>& done,
                        std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    auto next = Clock::now();
    while (!done()) {
        if (Clock::now() > until) return false;
        h.Step();
        // Deadlines advance by a fixed step, not from the end of the frame: after a 30 ms frame
        // the sleep lasts about 3 ms.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return true;
}

} // namespace testing_support
