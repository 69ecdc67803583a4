#pragma once

#include "platform/net/Ipv4Address.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Name lookups. Blocking up to the time-out: call them off the main thread.
class Dns {
  public:
    struct Result {
        enum class Status { Ok, Failed, TimedOut };
        Status status = Status::Failed;
        std::vector<Ipv4Address> addresses; // Ok: at least one
        std::string error;                  // Failed: the resolver's description
    };

    // The IPv4 addresses of a host name or dotted-quad text. A lookup still running after
    // the time-out is abandoned (it finishes on its own thread and its answer is dropped).
    static Result ResolveIPv4(const std::string& host, std::chrono::milliseconds timeout);
};

} // namespace engine
