#pragma once

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/realtime/Realtime.hpp"
#include "support/Harness.hpp"
#include "support/LocalRelay.hpp"
#include "support/RelayPeer.hpp"
#include "support/StepUntil.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace online_test {

// The game on a local relay, opened on the lobby, and a bare peer for the other side.
class OnlineFixture : public ::testing::Test {
  protected:
    testing_support::LocalRelay relay;
    testing_support::Harness h;
    testing_support::RelayPeer peer;

    void SetUp() override {
        relay.UseForGame();
        h.Start("Lobby");
        ASSERT_EQ(h.activeScene(), "Lobby");
        ASSERT_TRUE(Until([] { return engine::Realtime::InLobby(); }));
    }

    // Steps the game and services the peer until done() holds (wall-clock limit).
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        return testing_support::StepUntil(
            h,
            [&] {
                peer.client.Service();
                return done();
            },
            limit);
    }

    void ConnectPeer(const std::string& name = "Rival") {
        ASSERT_TRUE(peer.client.Connect("127.0.0.1", relay.port(), "1.5.3", name));
        ASSERT_TRUE(Until([&] { return peer.client.isConnectedAndReady(); }));
    }

    static InventoryController& Inventory() { return *InventoryController::instance(); }
};

} // namespace online_test
