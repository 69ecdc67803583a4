#include "platform/net/UdpSocket.hpp"
#include "support/LocalRelay.hpp"
#include "support/RelayPeer.hpp"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using testing_support::RelayPeer;
using testing_support::ServeUntil;

// An ENet connect datagram (header with the sent time, then the connect command) that is
// never followed by the acknowledgement that would complete it.
std::vector<std::uint8_t> ConnectDatagram(std::uint32_t connectId) {
    ENetProtocolHeader header{};
    header.peerID = ENET_HOST_TO_NET_16(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} |
                                        int{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME});
    header.sentTime = ENET_HOST_TO_NET_16(1);
    ENetProtocolConnect connect{};
    connect.header.command =
        int{ENET_PROTOCOL_COMMAND_CONNECT} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE};
    connect.header.channelID = 0xFF;
    connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
    connect.incomingSessionID = 0xFF;
    connect.outgoingSessionID = 0xFF;
    connect.mtu = ENET_HOST_TO_NET_32(1392);
    connect.windowSize = ENET_HOST_TO_NET_32(32768);
    connect.channelCount = ENET_HOST_TO_NET_32(2);
    connect.packetThrottleInterval = ENET_HOST_TO_NET_32(5000);
    connect.packetThrottleAcceleration = ENET_HOST_TO_NET_32(2);
    connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(2);
    connect.connectID = ENET_HOST_TO_NET_32(connectId);
    std::vector<std::uint8_t> d(sizeof header + sizeof connect);
    std::memcpy(d.data(), &header, sizeof header);
    std::memcpy(d.data() + sizeof header, &connect, sizeof connect);
    return d;
}

class RelayConnectFloodTest : public ::testing::Test {
  protected:
    // Few seats, so that half-open connects could take them all.
    static relay::HostOptions FewSeats(std::uint32_t halfOpenMs = relay::HostOptions{}.halfOpenMs) {
        relay::HostOptions o;
        o.maxPeers = 64;
        o.halfOpenMs = halfOpenMs;
        return o;
    }
    std::unique_ptr<testing_support::LocalRelay> relayPtr =
        std::make_unique<testing_support::LocalRelay>(FewSeats());
    const engine::Ipv4Address loopback = *engine::Ipv4Address::Parse("127.0.0.1");

    void Flood(engine::UdpSocket& socket, int count, std::uint32_t firstId) {
        for (int i = 0; i < count; ++i)
            socket.SendTo(ConnectDatagram(firstId + static_cast<std::uint32_t>(i)), loopback,
                          relayPtr->port());
    }
    void NewClientGetsIn(std::chrono::milliseconds within) {
        RelayPeer late;
        ASSERT_TRUE(late.client.Connect("127.0.0.1", relayPtr->port(), "1.5.3", "Late"));
        EXPECT_TRUE(ServeUntil(
            {&late}, [&] { return late.client.isConnectedAndReady(); }, within));
    }
};

TEST_F(RelayConnectFloodTest, FourThousandHalfOpenConnectsFromOneSocketLeaveSeatsForOthers) {
    // Seats held for a minute: only the limit per address can keep some free.
    relayPtr = std::make_unique<testing_support::LocalRelay>(FewSeats(60000));
    engine::UdpSocket attacker;
    ASSERT_TRUE(attacker.isOpen());
    Flood(attacker, 4000, 1);
    NewClientGetsIn(std::chrono::seconds(5));
}

TEST_F(RelayConnectFloodTest, HalfOpenConnectsFromManySocketsTimeOutBeforeTheirSeatsAreMissed) {
    // Given back after a second, before the new client's second or third try.
    relayPtr = std::make_unique<testing_support::LocalRelay>(FewSeats(1000));
    std::vector<std::unique_ptr<engine::UdpSocket>> attackers;
    for (int i = 0; i < 64; ++i) {
        attackers.push_back(std::make_unique<engine::UdpSocket>());
        ASSERT_TRUE(attackers.back()->isOpen());
        Flood(*attackers.back(), 4, static_cast<std::uint32_t>(i) * 100 + 1);
    }
    // Every seat is half-open now; they are given back well within a client's connect time.
    NewClientGetsIn(std::chrono::seconds(15));
}

} // namespace
