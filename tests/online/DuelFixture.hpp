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
