#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace load {

// A server started as its own process, which prints "listening on ADDRESS:PORT" on its
// standard output once it serves; ended with SIGTERM when this goes.
class ServerProcess {
  public:
    // Throws std::runtime_error when it cannot start or says nothing within ten seconds.
    ServerProcess(const std::string& executable, const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t port() const { return port_; }
    // Processor time it used so far, user and system, in seconds.
    double CpuSeconds() const;
    // Resident memory now, in MiB.
    double ResidentMib() const;

  private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};

// Processor time of this process so far, in seconds.
double OwnCpuSeconds();

} // namespace load
