// The relay's packet reader: one packet from the master of a room who is also logged in to
// the chat, then the same from a member who is not, so every message kind reaches its checks
// both ways; then the value reader the game's client uses.
#include "FuzzLog.hpp"

#include "relay/Protocol.hpp"
#include "relay/RelayCore.hpp"
#include "relay/Wire.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

std::vector<std::uint8_t> Hello() {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(relay::ToRelay::Hello));
    w.U16(relay::kProtocolVersion);
    w.Str("1.5.3");
    w.Str("fuzz");
    return w.Take();
}

std::vector<std::uint8_t> Create() {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(relay::ToRelay::CreateRoom));
    w.Str("r");
    w.U8(1);
    w.U8(1);
    w.U8(2);
    return w.Take();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    relay::RelayCore core([](relay::ClientId, std::span<const std::uint8_t>, relay::Delivery) {});
    for (relay::ClientId c : {1u, 2u}) {
        core.Connect(c, 0.0);
        core.Receive(c, Hello(), 0.0);
    }
    core.Receive(1, Create(), 0.0);
    relay::Writer join;
    join.U8(static_cast<std::uint8_t>(relay::ToRelay::JoinRoom));
    join.Str("r");
    core.Receive(2, join.bytes(), 0.0);
    relay::Writer login;
    login.U8(static_cast<std::uint8_t>(relay::ToRelay::ChatLogin));
    login.Str("1001");
    login.Str("secret");
    core.Receive(1, login.bytes(), 0.0);
    core.Receive(1, std::span(data, size), 0.0);
    core.Receive(2, std::span(data, size), 0.0);
    core.Tick(1.0);
    core.Tick(2.0);

    relay::Reader in(std::span(data, size));
    in.Vals(relay::kMaxValues, relay::kMaxStringValue, relay::kMaxArray);
    return 0;
}
