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

    // The peer's side of the entry: its serializer, equipment, position and name, until the
    // game has placed the figure.
    void PeerEnters(std::vector<std::int32_t> items = {3, 2, 1, 1, 0},
                    relay::Vec3f pos = {-4.5f, 0.5f, 0.0f}, std::string name = "Rival") {
        peer.client.SendInstantiate(peerView, "MultiSerializer", {}, {}, 0);
        Call("CurrentItems", {std::move(items)});
        Call("SetEnemyStartPosition", {pos});
        Call("SetEnemyName", {std::move(name)});
        // The entry comes over the relay, in wall time: the figure must stand in place before
        // the game runs on, or it moves under a hit or a burn the test began.
        ASSERT_TRUE(Until([] { return Duel().enemy && Duel().enemy->activeSelf(); }));
    }
    void Call(const std::string& method, std::vector<engine::NetValue> args = {}) {
        peer.client.SendRpc(peerView, method, true, args);
    }
    // Streams are unreliable: on a busy machine ENet drops some after an acknowledgement came
    // late. After each try the peer asks the relay twice for a friend while the game stands
    // still: the relay takes a client's traffic in order, so by the second answer it has sent
    // the update on. An update the game has not taken within three frames then was lost and
    // goes again, until done() holds.
    bool StreamUntil(std::uint32_t view, const std::vector<engine::NetValue>& values,
                     const std::function<bool()>& done) {
        for (int mark = 0; mark < 200;) {
            peer.client.SendStream(view, values);
            for (int i = 0; i < 2; ++i) {
                peer.client.FindFriends(std::vector<std::string>{"mark" + std::to_string(++mark)});
                if (!testing_support::ServeUntil(
                        {&peer}, [&] { return peer.client.foundFriends().has_value(); },
                        std::chrono::seconds(60)))
                    return false;
            }
            for (int frame = 0; frame < 3; ++frame) {
                h.Step();
                peer.client.Service();
                if (done()) return true;
            }
        }
        return false;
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
