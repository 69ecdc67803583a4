/*
 * Spawns the relay with port 0 and sends its output to a temporary file, then polls that file for
 * up to five seconds until the line naming the port appears. The destructor ends the process and
 * removes the file.
 */
#include "support/RelayProcess.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

RelayProcess::RelayProcess(const std::filesystem::path& program) {
    output_ =
        std::filesystem::temp_directory_path() /
        ("qf-relay-" + std::to_string(getpid()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Runs after the open above, since file actions apply in order; stderr then joins stdout in
    // the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args{program.string(), "--port", "0", "--quiet"};
    std::vector<char*> argv;
    // These pointers reach into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    static constexpr std::string_view kListening = "listening on 127.0.0.1:";
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        const std::string out = text.str();
        const auto at = out.find(kListening);
        const auto end = out.find('\n', at);
        // Waiting for the newline keeps a half-written port, such as 40 of 40123, from being
        // parsed.
        if (at != std::string::npos && end != std::string::npos) {
            port_ = static_cast<std::uint16_t>(
                std::stoi(out.substr(at + kListening.size(), end - at - kListening.size())));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

RelayProcess::~RelayProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Reaps the child so that it does not stay a zombie.
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove(output_, ignored);
}

} // namespace testing_support
