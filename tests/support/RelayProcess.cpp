/*
 * Runs the relay program in two ways: IssueToken starts it for one answer and waits for its end,
 * while RelayProcess keeps it running as a server. Both go through Spawn and read what the program
 * printed from a temporary file.
 */
#include "support/RelayProcess.hpp"

#include "support/Spawn.hpp"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testing_support {

namespace {

std::filesystem::path TempName(const char* suffix) {
    return std::filesystem::temp_directory_path() /
           ("qf-relay-" + std::to_string(getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + suffix);
}

} // namespace

std::string IssueToken(const std::filesystem::path& program, std::string_view key,
                       const std::string& user) {
    const auto keyFile = TempName(".key");
    const auto output = TempName(".out");
    {
        std::ofstream out(keyFile);
        out << key << "\n";
    }
    std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_write);
    const pid_t pid =
        Spawn({program.string(), "--key-file", keyFile.string(), "--issue-token", user}, output);
    int status = 0;
    // Waiting first means the output is complete when read; a failed start or a nonzero exit
    // leaves the token empty.
    if (pid > 0) waitpid(pid, &status, 0);
    std::string token;
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) std::ifstream(output) >> token;
    std::filesystem::remove(keyFile);
    std::filesystem::remove(output);
    return token;
}

RelayProcess::RelayProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args) {
    output_ = TempName(".out");
    std::vector<std::string> all{program.string(), "--port", "0", "--quiet"};
    all.insert(all.end(), args.begin(), args.end());
    pid_ = Spawn(std::move(all), output_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    static constexpr std::string_view kListening = "listening on 127.0.0.1:";
    // Each round reads the file afresh, since the program writes it while this waits. If the start
    // failed or the five seconds run out, port_ stays 0.
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        const std::string out = text.str();
        const auto at = out.find(kListening);
        const auto end = out.find('\n', at);
        // The newline shows that the port is written in full: without it, the "49" of an
        // unfinished "49152" could be taken for the port.
        if (at != std::string::npos && end != std::string::npos) {
            port_ = static_cast<std::uint16_t>(
                std::stoi(out.substr(at + kListening.size(), end - at - kListening.size())));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void RelayProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // The process is reaped by now, so neither the destructor nor a second Kill may signal its old
    // id.
    pid_ = -1;
}

RelayProcess::~RelayProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove(output_, ignored);
}

} // namespace testing_support
