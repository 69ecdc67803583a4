#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace testing_support {

// A UDP relay on 127.0.0.1 between one client and a server port that holds every datagram
// for `delay` in each direction, as a slow line would. Runs on a thread of its own.
class DelayProxy {
  public:
    DelayProxy(std::uint16_t serverPort, std::chrono::milliseconds delay);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // The port clients use in place of the server's.
    std::uint16_t port() const { return port_; }

  private:
    void Run(std::uint16_t serverPort, std::chrono::milliseconds delay);

    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

} // namespace testing_support
