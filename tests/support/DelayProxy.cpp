/*
 * Relays datagrams between a client-facing socket and one connected to the server, both owned by a
 * single worker thread. Arrivals are stamped with the time they fall due and queued by direction,
 * then sent once that time has come. The constructor returns when the port is known, and the
 * destructor stops and joins the thread.
 */
#include "support/DelayProxy.hpp"

#include "platform/net/UdpSocket.hpp"

#include <deque>
#include <vector>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

struct Held {
    Clock::time_point due;
    std::vector<std::uint8_t> bytes;
};

} // namespace

DelayProxy::DelayProxy(std::uint16_t serverPort, std::chrono::milliseconds delay) {
    thread_ = std::thread([this, serverPort, delay] { Run(serverPort, delay); });
    // port_ is a plain field written before ready_ is set, so waiting here makes port() valid from
    // the start.
    while (!ready_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DelayProxy::~DelayProxy() {
    stop_ = true;
    thread_.join();
}

void DelayProxy::Run(std::uint16_t serverPort, std::chrono::milliseconds delay) {
    const auto loopback = *engine::Ipv4Address::Parse("127.0.0.1");
    engine::UdpSocket front, back;
    front.Bind(loopback, 0);
    back.Connect(loopback, serverPort);
    // Short timeouts keep one quiet socket from holding up the other or the queues.
    front.SetReceiveTimeout(std::chrono::milliseconds(1));
    back.SetReceiveTimeout(std::chrono::milliseconds(1));
    port_ = front.localPort();
    ready_ = true;

    engine::Ipv4Address client = loopback;
    std::uint16_t clientPort = 0;
    std::deque<Held> toServer, toClient;
    std::vector<std::uint8_t> buffer(64 * 1024);
    while (!stop_) {
        engine::Ipv4Address from = loopback;
        std::uint16_t fromPort = 0;
        if (const auto n = front.ReceiveFrom(buffer, from, fromPort); n >= 0) {
            // Replies go to whoever sent last.
            client = from;
            clientPort = fromPort;
            toServer.push_back({Clock::now() + delay, {buffer.begin(), buffer.begin() + n}});
        }
        if (const auto n = back.Receive(buffer); n >= 0)
            toClient.push_back({Clock::now() + delay, {buffer.begin(), buffer.begin() + n}});
        const auto now = Clock::now();
        // The delay is constant, so the front is the earliest due.
        while (!toServer.empty() && toServer.front().due <= now) {
            back.Send(toServer.front().bytes);
            toServer.pop_front();
        }
        while (!toClient.empty() && toClient.front().due <= now && clientPort != 0) {
            front.SendTo(toClient.front().bytes, client, clientPort);
            toClient.pop_front();
        }
    }
}

} // namespace testing_support
