/*
 * Checks name lookup, the text form of IPv4 addresses and a datagram exchange between two sockets,
 * all on the loopback interface, so no outside network is needed.
 */
#include "platform/net/Dns.hpp"
#include "platform/net/UdpSocket.hpp"

#include <gtest/gtest.h>

#include <array>

using engine::Dns;
using engine::Ipv4Address;
using engine::UdpSocket;

namespace {

TEST(DnsTest, LocalNamesResolveToIPv4) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const Dns::Result result = Dns::ResolveIPv4(host, std::chrono::milliseconds(2000));
        ASSERT_EQ(result.status, Dns::Result::Status::Ok) << result.error;
        EXPECT_EQ(result.addresses.front(), Ipv4Address::Loopback());
    }
}

TEST(Ipv4AddressTest, ReadsAndWritesDottedQuads) {
    // The value has the first number in its highest byte: 10, 1, 2, 3 become 0x0A, 0x01, 0x02,
    // 0x03.
    EXPECT_EQ(Ipv4Address::Parse("10.1.2.3")->value, 0x0A010203u);
    EXPECT_EQ(Ipv4Address{0x0A010203u}.ToString(), "10.1.2.3");
    EXPECT_FALSE(Ipv4Address::Parse("10.1.2"));
    EXPECT_FALSE(Ipv4Address::Parse("example.org"));
}

TEST(UdpSocketTest, ConnectedSocketsExchangeDatagramsAndTimeOut) {
    UdpSocket server;
    // Port 0 lets the system choose a free port, which the client then reads from localPort.
    ASSERT_TRUE(server.Bind(Ipv4Address::Loopback(), 0)) << server.error();
    UdpSocket client;
    ASSERT_TRUE(client.Connect(Ipv4Address::Loopback(), server.localPort())) << client.error();
    ASSERT_TRUE(client.SetReceiveTimeout(std::chrono::milliseconds(100)));

    const std::array<std::uint8_t, 3> ping{1, 2, 3};
    ASSERT_EQ(client.Send(ping), 3);
    std::array<std::uint8_t, 16> buffer{};
    Ipv4Address from;
    std::uint16_t port = 0;
    // Fills in the sender's address and port, which the reply below needs as its target.
    ASSERT_EQ(server.ReceiveFrom(buffer, from, port), 3);
    EXPECT_EQ(from, Ipv4Address::Loopback());
    ASSERT_EQ(server.SendTo(std::span(buffer).first(3), from, port), 3);
    EXPECT_EQ(client.Receive(buffer), 3);

    // The only reply has been read, so this call waits out the 100 ms and reports -1.
    EXPECT_EQ(client.Receive(buffer), -1);
    EXPECT_TRUE(client.timedOut());
    EXPECT_EQ(client.error(), "receive timed out");
}

} // namespace
