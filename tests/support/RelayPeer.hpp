#pragma once

#include "platform/realtime/RealtimeClient.hpp"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A bare client of the relay (no engine) that plays the other side in tests and keeps what
// it was told: calls by method name, creations by template, and its own callbacks.
class RelayPeer : public engine::RealtimeListener {
  public:
    struct Call {
        std::string method;
        std::uint32_t view = 0;
        std::vector<engine::NetValue> args;
    };
    engine::RealtimeClient client{*this};
    std::vector<Call> calls;
    std::vector<std::string> created;
    struct Stream {
        std::uint32_t view = 0;
        std::vector<engine::NetValue> values;
    };
    std::vector<Stream> streams;
    int joined = 0, left = 0, lost = 0, othersLeft = 0, othersJoined = 0, randomFailed = 0;

    void OnJoinedRoom() override { ++joined; }
    void OnLeftRoom() override { ++left; }
    void OnDisconnected() override { ++lost; }
    void OnJoinRandomFailed() override { ++randomFailed; }
    void OnPlayerEnteredRoom(const engine::RealtimePlayer&) override { ++othersJoined; }
    void OnPlayerLeftRoom(const engine::RealtimePlayer&) override { ++othersLeft; }
    void OnRoomMessage(const engine::RoomMessage& m) override {
        switch (m.kind) {
        case engine::RoomMessage::Kind::Instantiate:
            created.push_back(m.name);
            break;
        case engine::RoomMessage::Kind::Rpc:
            calls.push_back({m.name, m.view, m.values});
            break;
        case engine::RoomMessage::Kind::Stream:
            streams.push_back({m.view, m.values});
            break;
        case engine::RoomMessage::Kind::Destroy:
            break;
        }
    }
    const Call* LastCall(std::string_view method) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->method == method) return &*it;
        return nullptr;
    }
};

// Services the peers until the condition holds or the time is up; whether it came true.
inline bool ServeUntil(std::initializer_list<RelayPeer*> peers, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        for (RelayPeer* p : peers)
            p->client.Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace testing_support
