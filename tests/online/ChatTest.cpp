/*
 * Runs relay processes and drives real chat clients against them, checking who may log in and what
 * logged-in clients then hear. The fixture gives a test its own directory, a keyed relay and two
 * users, and its helpers log a user in or expect a refusal. Answers come back as events that
 * ServeChat pumps into the users' counters and maps, so a test sends something, then serves the
 * users concerned until the awaited change shows.
 */
#include "platform/realtime/ChatClient.hpp"
#include "support/ChatPeer.hpp"
#include "support/RelayPeer.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using testing_support::ChatPeer;
using testing_support::RelayProcess;
using testing_support::ServeChat;

namespace {

constexpr std::string_view kKey = "chat-test-key-0123456789";

class ChatTest : public ::testing::Test {
  protected:
    // The process id and the test name keep runs side by side out of one another's files, as
    // TearDown deletes the whole directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("qf-chat-test-" + std::to_string(getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ChatPeer ann, bob;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The relay with the chat key in a file only its owner reads.
    std::unique_ptr<RelayProcess> KeyedRelay() {
        const auto keyFile = dir / "relay.key";
        // The temporary stream closes at the end of this statement, so the key is on disk before
        // the file turns read-only and the relay opens it.
        std::ofstream(keyFile) << kKey << "\n";
        std::filesystem::permissions(keyFile, std::filesystem::perms::owner_read);
        return std::make_unique<RelayProcess>(QF_RELAY_EXE,
                                              std::vector<std::string>{"--key-file", keyFile});
    }
    std::string Token(const std::string& id) {
        return testing_support::IssueToken(QF_RELAY_EXE, kKey, id);
    }
    void LogIn(const RelayProcess& relay, ChatPeer& user, const std::string& id,
               const std::string& secret) {
        ASSERT_NE(relay.port(), 0);
        ASSERT_TRUE(user.client.Connect("127.0.0.1", relay.port(), id, secret));
        // A user may log in twice: on ann's second log-in connected is already 1, so a test for
        // nonzero would pass at once.
        const int before = user.connected;
        ASSERT_TRUE(ServeChat({&user}, [&] { return user.connected > before; }));
    }
    // A log-in the relay must refuse: the client hears it and cannot chat.
    void Refused(const RelayProcess& relay, ChatPeer& user, const std::string& id,
                 const std::string& secret) {
        const int before = user.disconnected;
        // Connect returns true even for a bad token: the refusal arrives later, as a disconnect
        // event.
        ASSERT_TRUE(user.client.Connect("127.0.0.1", relay.port(), id, secret));
        ASSERT_TRUE(ServeChat({&user}, [&] { return user.disconnected > before; }));
        EXPECT_FALSE(user.client.CanChat());
        EXPECT_FALSE(user.client.SendPrivateMessage("1002", "decline,"));
        ASSERT_FALSE(user.debug.empty());
    }
};

TEST_F(ChatTest, IssuedTokensLetFriendsSeeEachOthersStateAndMessagesCarryTheCheckedSender) {
    const auto relay = KeyedRelay();
    LogIn(*relay, ann, "1001", Token("1001"));
    LogIn(*relay, bob, "1002", Token("1002"));
    const std::vector<std::string> bobsFriends{"1001", "1003"};
    ASSERT_TRUE(bob.client.AddFriends(bobsFriends));
    // 1003 does not log in during this test, so its 0 must come as an answer too before the size
    // reaches 2.
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses.size() == 2; }));
    EXPECT_EQ(bob.statuses["1001"], 1); // hidden until it says otherwise
    EXPECT_EQ(bob.statuses["1003"], 0);

    ASSERT_TRUE(ann.client.SetOnlineStatus(2));
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses["1001"] == 2; }));
    ASSERT_TRUE(ann.client.SetOnlineStatus(3));
    ASSERT_TRUE(ServeChat({&ann, &bob}, [&] { return bob.statuses["1001"] == 3; }));

    // The friend search is the game session's, logged in to the chat or not.
    testing_support::RelayPeer game;
    ASSERT_TRUE(game.client.Connect("127.0.0.1", relay->port(), "1.5.3", "Cem"));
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

TEST_F(ChatTest, AKeyedRelayRefusesAWrongTokenAndAnotherIdsToken) {
    const auto relay = KeyedRelay();
    Refused(*relay, bob, "1001", "guessed");
    Refused(*relay, bob, "1001", Token("1002"));
    // Same length, wrong content: a token "abcd" would become "bcd0".
    Refused(*relay, bob, "1001", Token("1001").substr(1) + "0");
    Refused(*relay, bob, "\xC0\xAF", "x"); // malformed: answered all the same
    // A good log-in after four refusals shows that the relay still serves and that the refusals
    // did not block the id.
    LogIn(*relay, ann, "1001", Token("1001"));
}

TEST_F(ChatTest, WithoutAKeyAnIdSeenBeforeIsRefusedToAnotherSecretAfterARestart) {
    const std::vector<std::string> state{"--state-dir", dir.string()};
    {
        // The inner scope destroys the first relay before the second starts, so what the second
        // knows of 1001 must come from the state directory.
        RelayProcess relay(QF_RELAY_EXE, state);
        LogIn(relay, ann, "1001", "ann-secret");
        ann.client.Disconnect();
    }
    RelayProcess relay(QF_RELAY_EXE, state);
    Refused(relay, bob, "1001", "guessed");
    LogIn(relay, ann, "1001", "ann-secret");
    EXPECT_TRUE(ann.client.CanChat());
}

TEST_F(ChatTest, AnIdTooLongForTheRelayIsRefusedByTheClient) {
    // Connect itself returns false for 33 characters; a wrong token alone would not do that, as
    // Refused shows.
    const auto relay = KeyedRelay();
    EXPECT_FALSE(bob.client.Connect("127.0.0.1", relay->port(), std::string(33, '1'), "token"));
}

} // namespace
