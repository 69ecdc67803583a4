/*
 * Gives relay tests a core that is called directly, with time that moves when a test sets it. The
 * send helpers build a client message and hand it to the core at once; the core's send callback
 * files each outgoing packet under its recipient. The reading helpers then search that record
 * without changing it, so a test can greet, act and check in plain sequence. A client must be
 * greeted before its other messages count.
 */
#pragma once

#include "relay/Protocol.hpp"
#include "relay/RelayCore.hpp"
#include "relay/Wire.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A relay core on a virtual clock with every packet it sends kept per client.
class RelayFixture : public ::testing::Test {
  protected:
    RelayFixture() { Rebuild(); }

    // The bytes hold the whole packet, kind byte included, so a Reader on them must skip one U8
    // first.
    struct Sent {
        relay::FromRelay kind;
        std::vector<std::uint8_t> bytes;
        relay::Delivery delivery;
    };

    std::map<relay::ClientId, std::vector<Sent>> out;
    // Passed to the core with each message. Rebuild does not reset it.
    double now = 0.0;

    // A fresh core with these limits and chat identity check (what was sent is forgotten).
    void Rebuild(relay::CoreLimits limits = {},
                 std::shared_ptr<relay::ChatIdentity> identity = nullptr) {
        // Clients and rooms of the old core go too, so callers must greet again, and references
        // taken from core() no longer hold.
        out.clear();
        core_ = std::make_unique<relay::RelayCore>(
            [this](relay::ClientId to, std::span<const std::uint8_t> bytes, relay::Delivery d) {
                out[to].push_back(
                    {static_cast<relay::FromRelay>(bytes[0]), {bytes.begin(), bytes.end()}, d});
            },
            limits, std::move(identity));
    }
    relay::RelayCore& core() { return *core_; }

    // Starts a message; the caller appends the payload in wire order. It is static, so lambdas
    // that capture nothing can use it.
    static relay::Writer Msg(relay::ToRelay kind) {
        relay::Writer w;
        w.U8(static_cast<std::uint8_t>(kind));
        return w;
    }
    void Send(relay::ClientId c, const relay::Writer& w) { core().Receive(c, w.bytes(), now); }
    void SendRaw(relay::ClientId c, std::vector<std::uint8_t> bytes) {
        core().Receive(c, bytes, now);
    }

    // Connects and greets a client under an app version.
    void Greet(relay::ClientId c, const std::string& version = "1.5.3",
               const std::string& name = "p") {
        // A failed ASSERT returns from this helper alone; the calling test runs on.
        ASSERT_TRUE(core().Connect(c, now));
        relay::Writer w = Msg(relay::ToRelay::Hello);
        w.U16(relay::kProtocolVersion);
        w.Str(version);
        w.Str(name);
        Send(c, w);
    }
    void Create(relay::ClientId c, const std::string& name, bool visible = true,
                std::uint8_t max = 2) {
        relay::Writer w = Msg(relay::ToRelay::CreateRoom);
        w.Str(name);
        w.U8(visible);
        w.U8(1);
        w.U8(max);
        Send(c, w);
    }
    void Join(relay::ClientId c, const std::string& name) {
        relay::Writer w = Msg(relay::ToRelay::JoinRoom);
        w.Str(name);
        Send(c, w);
    }
    void Instantiate(relay::ClientId c, std::uint32_t view, const std::string& templ) {
        relay::Writer w = Msg(relay::ToRelay::Instantiate);
        w.U32(view);
        w.Str(templ);
        // The seven floats must be finite, or the core counts the packet as malformed.
        for (int i = 0; i < 7; ++i)
            w.F32(0.0f);
        w.U8(0);
        Send(c, w);
    }
    void Rpc(relay::ClientId c, std::uint32_t view, const std::string& method, bool buffered,
             std::vector<relay::Value> values = {}) {
        relay::Writer w = Msg(relay::ToRelay::Rpc);
        w.U32(view);
        w.Str(method);
        w.U8(buffered ? relay::kRpcBuffered : 0);
        w.Vals(values);
        Send(c, w);
    }
    void Stream(relay::ClientId c, std::uint32_t view, std::vector<relay::Value> values) {
        relay::Writer w = Msg(relay::ToRelay::Stream);
        w.U32(view);
        w.Vals(values);
        Send(c, w);
    }
    void Destroy(relay::ClientId c, std::uint32_t view) {
        relay::Writer w = Msg(relay::ToRelay::Destroy);
        w.U32(view);
        Send(c, w);
    }

    // Empty for a client that was sent nothing, so call back() on the result only where a packet
    // is certain.
    std::vector<relay::FromRelay> Kinds(relay::ClientId c) const {
        std::vector<relay::FromRelay> kinds;
        if (auto it = out.find(c); it != out.end())
            for (const Sent& s : it->second)
                kinds.push_back(s.kind);
        return kinds;
    }
    int Count(relay::ClientId c, relay::FromRelay kind) const {
        int n = 0;
        for (relay::FromRelay k : Kinds(c))
            n += k == kind;
        return n;
    }
    // The method names of the calls a client got, in order, and the views it saw created.
    std::vector<std::string> Traffic(relay::ClientId c) const {
        std::vector<std::string> seen;
        if (auto it = out.find(c); it != out.end())
            for (const Sent& s : it->second) {
                // These reads run before the kind is looked at. What they yield is used just for
                // the four kinds below, where the view is the second U32 after the kind byte.
                relay::Reader in(s.bytes);
                in.U8();
                in.U32();
                const std::uint32_t view = in.U32();
                if (s.kind == relay::FromRelay::Instantiate)
                    seen.push_back("new " + std::to_string(view));
                else if (s.kind == relay::FromRelay::Rpc)
                    seen.push_back(in.Str(64) + "@" + std::to_string(view));
                else if (s.kind == relay::FromRelay::Stream)
                    seen.push_back("stream@" + std::to_string(view));
                else if (s.kind == relay::FromRelay::Destroy)
                    seen.push_back("destroy " + std::to_string(view));
            }
        return seen;
    }
    // The actor number a client got in its Joined message (0: none).
    std::uint32_t ActorOf(relay::ClientId c) const {
        // Stops at the first Joined packet, so after a rejoin it still gives the earlier number
        // unless `out` was cleared.
        if (auto it = out.find(c); it != out.end())
            for (const Sent& s : it->second)
                if (s.kind == relay::FromRelay::Joined) {
                    relay::Reader in(s.bytes);
                    in.U8();
                    in.Str(64);
                    return in.U32();
                }
        return 0;
    }
    struct Refusal {
        relay::ToRelay kind;
        relay::Failure why;
        friend bool operator==(const Refusal&, const Refusal&) = default;
    };
    // The last Refused answer a client got ({0, 0}: none).
    Refusal LastRefusal(relay::ClientId c) const {
        // Each later refusal overwrites the one before. Byte 1 is the refused kind, which may be
        // an unknown one such as 0xEE, and byte 2 is the reason.
        Refusal last{relay::ToRelay{}, relay::Failure{}};
        if (auto it = out.find(c); it != out.end())
            for (const Sent& s : it->second)
                if (s.kind == relay::FromRelay::Refused)
                    last = {static_cast<relay::ToRelay>(s.bytes.at(1)),
                            static_cast<relay::Failure>(s.bytes.at(2))};
        return last;
    }
    // Sends both flags each time, so a caller changing one must restate the other.
    void SetRoom(relay::ClientId c, bool open, bool visible) {
        relay::Writer w = Msg(relay::ToRelay::SetRoom);
        w.U8(open);
        w.U8(visible);
        Send(c, w);
    }
    std::uint32_t LastRoomList(relay::ClientId c) const {
        // Stands for no list received, so that case cannot be taken for a real count of 0.
        std::uint32_t count = 9999;
        if (auto it = out.find(c); it != out.end())
            for (const Sent& s : it->second)
                if (s.kind == relay::FromRelay::RoomList) {
                    relay::Reader in(s.bytes);
                    in.U8();
                    count = in.U32();
                }
        return count;
    }

  private:
    // Declared after `out`, so it is destroyed first and its callback does not outlive the map it
    // writes to.
    std::unique_ptr<relay::RelayCore> core_;
};
