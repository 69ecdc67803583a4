#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace testing_support {

// A time server stand-in on 127.0.0.1 and a free UDP port: each request datagram is answered
// with the bytes the reply function makes of it (no answer when they are empty).
class LocalTimeServer {
  public:
    using Reply = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

    explicit LocalTimeServer(Reply reply);
    ~LocalTimeServer();
    LocalTimeServer(const LocalTimeServer&) = delete;
    LocalTimeServer& operator=(const LocalTimeServer&) = delete;

    std::uint16_t port() const { return port_; }
    // Every request received so far, in order.
    std::vector<std::vector<std::uint8_t>> requests() const;

    // A well-formed server reply (mode 4, stratum 2) with the given transmit timestamp.
    static std::vector<std::uint8_t> ServerReply(std::uint32_t seconds, std::uint32_t fraction);

  private:
    void Serve();

    Reply reply_;
    int socket_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> requests_;
    std::thread thread_;
};

} // namespace testing_support
