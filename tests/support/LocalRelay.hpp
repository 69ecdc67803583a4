#pragma once

#include "host/RelayHost.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

// The relay on a free port of 127.0.0.1, serviced on a thread of its own until it goes. Its
// chat checks tokens under kChatKey (IssueToken in RelayProcess.hpp makes them).
class LocalRelay {
  public:
    static constexpr std::string_view kChatKey = "local-relay-chat-key";

    explicit LocalRelay(relay::HostOptions options = {});
    ~LocalRelay();
    LocalRelay(const LocalRelay&) = delete;
    LocalRelay& operator=(const LocalRelay&) = delete;

    std::uint16_t port() const { return port_; }
    // "127.0.0.1:port", the value of the game's online.relay setting.
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The relay's own clock, in seconds: what its answers to pings carry.
    double serverTime() const { return host_->Now(); }
    // Points the running game at this relay.
    void UseForGame() const;
    // Ends the relay at once, as a crash would (the clients get no goodbye).
    void Kill();

  private:
    std::unique_ptr<relay::RelayHost> host_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace testing_support
