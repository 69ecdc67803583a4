/*
 * Wraps one IPv4 datagram socket, turning system-call failures into a return value and a text in
 * error_. Callers give and get addresses and ports in host byte order; the swap to network order
 * happens around the system calls. Fail reads errno, so nothing that could change errno may come
 * between a failed call and it. A later success does not clear error_, so the return value has to
 * be looked at first.
 */
#include "platform/net/UdpSocket.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

sockaddr_in ToSockaddr(Ipv4Address address, std::uint16_t port) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    out.sin_addr.s_addr = htonl(address.value);
    return out;
}

std::string ErrnoText(int code) {
    char buffer[256] = {};
    // This is the GNU strerror_r, which returns the text and may leave the buffer unused, so the
    // returned pointer is what counts.
    return strerror_r(code, buffer, sizeof buffer);
}

} // namespace

UdpSocket::UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) error_ = "socket: " + ErrnoText(errno);
}

UdpSocket::~UdpSocket() {
    Close();
}

void UdpSocket::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket closed, so a second Close or the destructor does not close a descriptor
    // number that may since belong to something else.
    fd_ = -1;
}

bool UdpSocket::Fail(std::string_view what) {
    error_ = std::string(what) + ": " + ErrnoText(errno);
    return false;
}

bool UdpSocket::Bind(Ipv4Address address, std::uint16_t port) {
    const sockaddr_in to = ToSockaddr(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return Fail("bind");
    return true;
}

std::uint16_t UdpSocket::localPort() const {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
    return ntohs(local.sin_port);
}

bool UdpSocket::Connect(Ipv4Address address, std::uint16_t port) {
    const sockaddr_in to = ToSockaddr(address, port);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        return Fail("connect");
    return true;
}

bool UdpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // The part below a second goes in as microseconds: 1500 ms gives tv_sec 1 and tv_usec 500000.
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return Fail("setsockopt");
    return true;
}

std::ptrdiff_t UdpSocket::Send(std::span<const std::uint8_t> bytes) {
    const auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) Fail("send");
    return sent;
}

std::ptrdiff_t UdpSocket::SendTo(std::span<const std::uint8_t> bytes, Ipv4Address address,
                                 std::uint16_t port) {
    const sockaddr_in to = ToSockaddr(address, port);
    const auto sent = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent < 0) Fail("sendto");
    return sent;
}

// Shared end of both receives; it must run while errno is still that of the call. A time-out is a
// failure too, -1 with timedOut_ set, while 0 can be an empty datagram and clears the flag.
std::ptrdiff_t UdpSocket::ReceiveResult(long received) {
    timedOut_ = received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (timedOut_)
        error_ = "receive timed out";
    else if (received < 0)
        Fail("recv");
    return received;
}

std::ptrdiff_t UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    return ReceiveResult(::recv(fd_, buffer.data(), buffer.size(), 0));
}

std::ptrdiff_t UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, Ipv4Address& address,
                                      std::uint16_t& port) {
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const auto received =
        ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    address = Ipv4Address{ntohl(from.sin_addr.s_addr)};
    port = ntohs(from.sin_port);
    return ReceiveResult(received);
}

} // namespace engine
