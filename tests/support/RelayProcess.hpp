#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace testing_support {

// The relay program run as a process of its own on a free port of 127.0.0.1, ended when this
// goes.
class RelayProcess {
  public:
    explicit RelayProcess(const std::filesystem::path& program);
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    // 0 when it did not start listening in time.
    std::uint16_t port() const { return port_; }

  private:
    pid_t pid_ = -1;
    std::filesystem::path output_;
    std::uint16_t port_ = 0;
};

} // namespace testing_support
