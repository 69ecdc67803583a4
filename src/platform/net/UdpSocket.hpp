#pragma once

#include "platform/net/Ipv4Address.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A UDP socket over IPv4 (POSIX). Operations return false or -1 on failure and leave a
// description in error(); the socket closes when the object goes. Blocking: use it off the
// main thread, or with a receive time-out.
class UdpSocket {
  public:
    // Opens the socket; check isOpen().
    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

    // Port 0 picks a free one; localPort() tells which.
    bool Bind(Ipv4Address address, std::uint16_t port);
    std::uint16_t localPort() const;
    // After this, Send goes to the peer and Receive takes datagrams from the peer only.
    bool Connect(Ipv4Address address, std::uint16_t port);
    // Zero waits forever. A receive that runs out fails with timedOut() set.
    bool SetReceiveTimeout(std::chrono::milliseconds timeout);

    // Bytes sent or received, or -1.
    std::ptrdiff_t Send(std::span<const std::uint8_t> bytes);
    std::ptrdiff_t Receive(std::span<std::uint8_t> buffer);
    std::ptrdiff_t SendTo(std::span<const std::uint8_t> bytes, Ipv4Address address,
                          std::uint16_t port);
    std::ptrdiff_t ReceiveFrom(std::span<std::uint8_t> buffer, Ipv4Address& address,
                               std::uint16_t& port);
    // Whether the last failed receive ran out of time.
    bool timedOut() const { return timedOut_; }

    void Close();

  private:
    bool Fail(std::string_view what);
    std::ptrdiff_t ReceiveResult(long received);

    int fd_ = -1;
    bool timedOut_ = false;
    std::string error_;
};

} // namespace engine
