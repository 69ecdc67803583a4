#include "platform/realtime/ChatClient.hpp"
#include "support/ChatPeer.hpp"
#include "support/RelayPeer.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

using testing_support::ChatPeer;
using testing_support::ServeChat;

namespace {

class ChatTest : public ::testing::Test {
  protected:
    testing_support::RelayProcess relay{QF_RELAY_EXE};
    ChatPeer ann, bob;

    void LogIn(ChatPeer& user, const std::string& id, const std::string& secret) {
        ASSERT_TRUE(user.client.Connect("127.0.0.1", relay.port(), id, secret));
        const int before = user.connected;
        ASSERT_TRUE(ServeChat({&user}, [&] { return user.connected > before; }));
    }
};

TEST_F(ChatTest, FriendsSeeEachOthersStateAndMessagesCarryTheCheckedSender) {
    ASSERT_NE(relay.port(), 0);
    LogIn(ann, "1001", "ann-secret");
    LogIn(bob, "1002", "bob-secret");
    const std::vector<std::string> bobsFriends{"1001", "1003"};
    ASSERT_TRUE(bob.client.AddFriends(bobsFriends));
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses.size() == 2; }));
    EXPECT_EQ(bob.statuses["1001"], 1); // hidden until it says otherwise
    EXPECT_EQ(bob.statuses["1003"], 0);

    ASSERT_TRUE(ann.client.SetOnlineStatus(2));
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses["1001"] == 2; }));
    ASSERT_TRUE(ann.client.SetOnlineStatus(3));
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses["1001"] == 3; }));

    // The friend search is the game session's, logged in to the chat or not.
    testing_support::RelayPeer game;
    ASSERT_TRUE(game.client.Connect("127.0.0.1", relay.port(), "1.5.3", "Cem"));
    game.client.FindFriends(bobsFriends);
    ASSERT_TRUE(testing_support::ServeUntil(
        {&game}, [&] { return game.client.foundFriends().has_value(); }));
    const auto& found = *game.client.foundFriends();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "1001");
    EXPECT_TRUE(found[0].isOnline);
    EXPECT_EQ(found[1].name, "1003");
    EXPECT_FALSE(found[1].isOnline);

    ASSERT_TRUE(ann.client.SendPrivateMessage("1002", "invite,Room_42QK17"));
    ASSERT_TRUE(
        ServeChat({&ann, &bob}, [&] { return !bob.messages.empty() && !ann.messages.empty(); }));
    EXPECT_EQ(bob.messages.front(),
              (std::pair<std::string, std::string>{"1001", "invite,Room_42QK17"}));
    // The sender's own copy, stamped with its own id.
    EXPECT_EQ(ann.messages.front().first, "1001");

    ann.client.Disconnect();
    ASSERT_TRUE(ServeChat({&bob}, [&] { return bob.statuses["1001"] == 0; }));
}

TEST_F(ChatTest, AnIdIsKeptByItsFirstSecret) {
    ASSERT_NE(relay.port(), 0);
    LogIn(ann, "1001", "ann-secret");
    ann.client.Disconnect();

    ASSERT_TRUE(bob.client.Connect("127.0.0.1", relay.port(), "1001", "guessed"));
    ASSERT_TRUE(ServeChat({&bob}, [&] { return bob.disconnected > 0; }));
    EXPECT_EQ(bob.connected, 0);
    EXPECT_FALSE(bob.client.CanChat());
    EXPECT_FALSE(bob.client.SendPrivateMessage("1002", "decline,"));
    ASSERT_FALSE(bob.debug.empty());

    LogIn(ann, "1001", "ann-secret");
    EXPECT_TRUE(ann.client.CanChat());
}

} // namespace
