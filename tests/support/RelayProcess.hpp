#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// The relay program run as a process of its own on a free port of 127.0.0.1, ended when this
// goes.
class RelayProcess {
  public:
    // args: more options after "--port 0 --quiet".
    explicit RelayProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& args = {});
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    // 0 when it did not start listening in time.
    std::uint16_t port() const { return port_; }
    // Ends it at once (SIGKILL), with no goodbye to its clients.
    void Kill();

  private:
    pid_t pid_ = -1;
    std::filesystem::path output_;
    std::uint16_t port_ = 0;
};

// The chat token the relay program issues for the user under the key (--issue-token).
std::string IssueToken(const std::filesystem::path& program, std::string_view key,
                       const std::string& user);

} // namespace testing_support
