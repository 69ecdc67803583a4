/*
 * Plays a time server over UDP: each datagram that arrives is recorded and handed to the reply
 * function given by the test, and what that returns goes back to the sender. Serve does this on
 * its own thread, sharing the recorded requests with the test under mutex_.
 */
#include "support/LocalTimeServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

LocalTimeServer::LocalTimeServer(Reply reply) : reply_(std::move(reply)) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("test time server cannot bind");
    socklen_t size = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    // Binding with port zero let the system choose; this is the port it gave.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LocalTimeServer::~LocalTimeServer() {
    // Serve sees the flag after at most one 50 ms wait, or once the current reply is done; the
    // socket is closed only after that.
    stop_ = true;
    thread_.join();
    ::close(socket_);
}

std::vector<std::vector<std::uint8_t>> LocalTimeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::uint8_t> LocalTimeServer::ServerReply(std::uint32_t seconds,
                                                       std::uint32_t fraction) {
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x1C; // leap indicator 0, version 3, mode 4 (server)
    reply[1] = 2;    // stratum
    for (int i = 0; i < 4; ++i) {
        // Writes the highest byte first, as network order needs: seconds 0x01020304 puts 1, 2, 3,
        // 4 in bytes 40 to 43. The two halves form the transmit timestamp.
        reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return reply;
}

void LocalTimeServer::Serve() {
    std::vector<std::uint8_t> buffer(512);
    while (!stop_) {
        pollfd p{socket_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const auto got = ::recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                    reinterpret_cast<sockaddr*>(&from), &size);
        if (got < 0) continue;
        const std::span<const std::uint8_t> request(buffer.data(), static_cast<std::size_t>(got));
        {
            // Released before reply_ runs, so the reply function may itself call requests().
            std::lock_guard lock(mutex_);
            requests_.emplace_back(request.begin(), request.end());
        }
        const std::vector<std::uint8_t> answer = reply_(request);
        // An empty reply sends nothing, which lets a test play a server that stays silent.
        if (!answer.empty())
            ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                     size);
    }
}

} // namespace testing_support
