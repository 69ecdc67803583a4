#pragma once

#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "online/OnlineFixture.hpp"
#include "platform/engine/Time.hpp"

namespace online_test {

// A duel between the game and the peer: the peer opens the room, the game joins it by quick
// game, and both load "MultiMain" at the peer's load time.
class DuelFixture : public OnlineFixture {
  protected:
    // The peer's own serializer view.
    std::uint32_t peerView = 0;

    void SetUp() override {
        OnlineFixture::SetUp();
        engine::FindObjectOfType<LobyPhoton>()->userNameIField->SetText("Ana");
        ConnectPeer("Rival");
        ASSERT_TRUE(peer.client.CreateRoom("", true, 2));
        ASSERT_TRUE(Until([] { return engine::Realtime::CountOfRooms() == 1; }));
        h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
        ASSERT_TRUE(Until([&] { return peer.othersJoined == 1; }));
        std::vector<engine::NetValue> at{peer.client.serverTime() + 0.05};
        peer.client.SendRpc(LobyPhoton::kLobbyViewId, "SetSyncLoadTime", true, at);
        ASSERT_TRUE(Until([&] { return h.activeScene() == "MultiMain"; }));
        entered = engine::Time::time();
        peerView = peer.client.actor() * relay::kViewsPerActor + 1;
    }

    static MultiGameContPhoton& Duel() { return *MultiGameContPhoton::instance(); }

    // The peer's side of the entry: its serializer, equipment, position and name.
    void PeerEnters(std::vector<std::int32_t> items = {3, 2, 1, 1, 0},
                    relay::Vec3f pos = {-4.5f, 0.5f, 0.0f}, std::string name = "Rival") {
        peer.client.SendInstantiate(peerView, "MultiSerializer", {}, {}, 0);
        Call("CurrentItems", {std::move(items)});
        Call("SetEnemyStartPosition", {pos});
        Call("SetEnemyName", {std::move(name)});
    }
    void Call(const std::string& method, std::vector<engine::NetValue> args = {}) {
        peer.client.SendRpc(peerView, method, true, args);
    }
    // Streams are unreliable: on a busy machine ENet drops some after an acknowledgement came
    // late. The peer streams the values again after 30 frames and 50 ms that did not bring
    // them, until done() holds.
    bool StreamUntil(std::uint32_t view, const std::vector<engine::NetValue>& values,
                     const std::function<bool()>& done) {
        int frames = 0;
        auto sent = std::chrono::steady_clock::now();
        peer.client.SendStream(view, values);
        return Until([&] {
            if (done()) return true;
            if (++frames >= 30 &&
                std::chrono::steady_clock::now() - sent >= std::chrono::milliseconds(50)) {
                peer.client.SendStream(view, values);
                frames = 0;
                sent = std::chrono::steady_clock::now();
            }
            return false;
        });
    }
    // Runs the game until `seconds` of game time have passed since the duel scene began.
    void RunUntilDuelTime(float seconds) {
        while (engine::Time::time() - entered < seconds) {
            peer.client.Service();
            h.Step();
        }
    }

    float entered = 0.0f;
};

} // namespace online_test
