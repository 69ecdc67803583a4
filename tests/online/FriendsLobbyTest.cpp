/*
 * Drives the lobby's friends panel from both ends: the game runs in the fixture's harness, while
 * chat peers on the same local relay play its friends. Most tests log a friend in first, then the
 * game, and then trade chat messages or states and read the result from the rows, the popups and
 * the room. Waiting goes through a helper that serves the friends' chats along with the game,
 * because neither side moves on unless it is served. Chat messages are plain text, a verb and a
 * room name split by a comma, and the sender gets its own message back, which the tests use to
 * know that it has passed through the chat. The last test stands apart and checks only the form of
 * drawn room names.
 */
#include "online/OnlineFixture.hpp"

#include "core/Wallet.hpp"
#include "online/LobyFriends.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/sdk/SocialClient.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/ChatPeer.hpp"
#include "support/RelayProcess.hpp"

using engine::Config;
using engine::Realtime;
using testing_support::ChatPeer;
using namespace std::chrono_literals;

namespace {

constexpr const char* kLogin = "Canvas/FriendsPanel/ButtonFacebookLogin";

// The game logged in as 1001 with the friends Bob (1002) and Cem (1003); Bob's chat runs
// beside it.
class FriendsLobbyTest : public online_test::OnlineFixture {
  protected:
    ChatPeer bob, cem;

    // The settings go in before the base class sets up. A test may still change one afterwards,
    // provided it does so before pressing the login button, as the tests without a token or
    // without friends do.
    void SetUp() override {
        Config::Set("social.user_id", "1001");
        Config::Set("social.token", Token("1001"));
        Config::Set("social.friends", "1002:Bob,1003:Cem");
        OnlineFixture::SetUp();
    }
    // Issued by the relay program under the local relay's key.
    static std::string Token(const std::string& id) {
        return testing_support::IssueToken(QF_RELAY_EXE, testing_support::LocalRelay::kChatKey, id);
    }
    LobyFriends& friends() { return *h.Find("LobyPhoton")->GetComponent<LobyFriends>(); }
    // Waits for the connection before setting the state, then serves once so the state can go out.
    // State 2 shows as ONLINE in the game's rows and 3 as IN ROOM. A failed ASSERT leaves only
    // this helper: the test is marked as failed but runs on.
    void LogIn(ChatPeer& peer, const std::string& id, int state = 2) {
        ASSERT_TRUE(peer.client.Connect("127.0.0.1", relay.port(), id, Token(id)));
        ASSERT_TRUE(testing_support::ServeChat({&peer}, [&] { return peer.connected > 0; }));
        peer.client.SetOnlineStatus(state);
        peer.client.Service();
    }
    // The friends' chats are served inside the predicate, so they advance each time Until asks it.
    // A bare Until leaves them standing still, and a wait for a chat message would then run to its
    // limit.
    bool Serve(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
        return Until(
            [&] {
                bob.client.Service();
                cem.client.Service();
                return done();
            },
            limit);
    }
    // Null while the friend has no row, which is what LogInGame polls for. RowStatus and RowButton
    // use the result unchecked, so they may be called only once the row exists.
    engine::GameObject* Row(const std::string& id) {
        const auto it = friends().friendStatus.find(id);
        return it == friends().friendStatus.end() ? nullptr : it->second.get();
    }
    std::string RowStatus(const std::string& id) {
        return Row(id)
            ->transform()
            .Find("StatusText")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text;
    }
    engine::Button& RowButton(const std::string& id) {
        return *Row(id)->transform().Find("Button")->gameObject().GetComponent<engine::Button>();
    }
    std::string StatusLine() { return friends().friendStatusText->text; }
    // Returns once both friends have rows. A test that expects no rows has to press the button
    // itself, or this wait would time out.
    void LogInGame() {
        h.Press(kLogin);
        ASSERT_TRUE(Serve([&] { return Row("1002") && Row("1003"); }));
    }
};

TEST_F(FriendsLobbyTest, RowsShowWhoPlaysAndFollowTheirState) {
    LogIn(bob, "1002");
    LogInGame();
    EXPECT_EQ(RowStatus("1002"), "ONLINE");
    EXPECT_TRUE(RowButton("1002").interactable);
    EXPECT_EQ(RowStatus("1003"), "OFFLINE");
    EXPECT_FALSE(RowButton("1003").interactable);
    EXPECT_FLOAT_EQ(RowButton("1003").GetComponent<engine::Image>()->color.a, 0.2f);
    EXPECT_FALSE(h.Find("Canvas/FriendsPanel/HowToSeeFriends"));
    EXPECT_EQ(Realtime::NickName(), "1001");

    // A friend already in a room stays listed, but the button to invite him goes off.
    bob.client.SetOnlineStatus(3);
    ASSERT_TRUE(Serve([&] { return RowStatus("1002") == "IN ROOM"; }));
    EXPECT_FALSE(RowButton("1002").interactable);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, AnInvitationOpensAHiddenRoomAndOnlyTheInvitedFriendsDeclineClosesIt) {
    LogIn(bob, "1002");
    LogIn(cem, "1003");
    LogInGame();
    RowButton("1002").onClick.Invoke();
    // By the time Bob has the message the game must already be in the room, since the text carries
    // that room's name.
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    ASSERT_TRUE(Realtime::InRoom());
    EXPECT_FALSE(Realtime::CurrentRoom()->visible);
    const auto& [sender, text] = bob.messages.front();
    EXPECT_EQ(sender, "1001");
    EXPECT_EQ(text, "invite," + Realtime::CurrentRoom()->name);
    EXPECT_EQ(StatusLine(), "Invitation sent!");
    EXPECT_FALSE(RowButton("1002").interactable);
    // The chat hands the sender its own message too: that is no invitation to itself.
    EXPECT_FALSE(Serve([&] { return h.Find("Canvas/InvitePopup") != nullptr; }, 1s));

    // Cem was not invited, so his refusal must change nothing. His own message coming back shows
    // that the chat has handled it, and the ten steps then give the game time to react wrongly if
    // it were going to.
    cem.client.SendPrivateMessage("1001", "decline,");
    ASSERT_TRUE(Serve([&] { return !cem.messages.empty(); }));
    h.Step(10);
    EXPECT_TRUE(Realtime::InRoom());
    EXPECT_FALSE(h.Find("Canvas/InviteDeclinedPopup"));

    bob.client.SendPrivateMessage("1001", "decline,");
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/InviteDeclinedPopup") != nullptr; }));
    EXPECT_NE(h.Find("Canvas/InviteDeclinedPopup/Panel/Text")
                  ->GetComponent<engine::Text>()
                  ->text.find("Bob"),
              std::string::npos);
    // The popup comes first and the room is left a little later, so leaving needs a wait of its
    // own.
    ASSERT_TRUE(Serve([&] { return !Realtime::InRoom(); }));
    h.Press("Canvas/InviteDeclinedPopup/Panel/ButtonOk");
    EXPECT_FALSE(h.Find("Canvas/InviteDeclinedPopup"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, AnInvitationReceivedCanBeDeclinedAndAMalformedOneIsIgnored) {
    LogIn(bob, "1002");
    LogInGame();
    // No comma and so no room name. As nothing visible should follow, Bob's own copy of the
    // message serves as the sign that it went through.
    bob.client.SendPrivateMessage("1001", "invite");
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    h.Step(10);
    EXPECT_FALSE(h.Find("Canvas/InvitePopup"));

    // The name ends at the next comma: the game takes Room_42QK17 and drops the third field.
    bob.client.SendPrivateMessage("1001", "invite,Room_42QK17,Room_99ZZ99");
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/InvitePopup") != nullptr; }));
    EXPECT_EQ(friends().inviteRoomName, "Room_42QK17");
    EXPECT_NE(friends().inviteText->text.find("Bob"), std::string::npos);
    // Bob's list still holds his own two invitations. Without clearing it, the wait below would
    // end at once and front() would be his first message, not the game's answer.
    bob.messages.clear();
    h.Press("Canvas/InvitePopup/Panel/ButtonNo");
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    EXPECT_EQ(bob.messages.front(), (std::pair<std::string, std::string>{"1001", "decline,"}));
    EXPECT_EQ(StatusLine(), "Invitation declined.");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, WithoutAChatLogInTheRowsStillShowWhoIsOnline) {
    Config::Set("social.token", "");
    // Bob's token is issued for him by LogIn and does not come from the setting, so he is online
    // even though the game itself cannot chat.
    LogIn(bob, "1002");
    LogInGame();
    EXPECT_FALSE(friends().chatClient->CanChat());
    EXPECT_EQ(RowStatus("1002"), "ONLINE");
    EXPECT_TRUE(RowButton("1002").interactable);
    EXPECT_EQ(RowStatus("1003"), "OFFLINE");
    EXPECT_FALSE(RowButton("1003").interactable);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, LoggingOutHidesThePlayerEndsTheChatAndClearsTheRows) {
    LogIn(bob, "1002");
    const std::vector<std::string> follows{"1001"};
    // Bob has to follow the game's user to be told of its state; the game following Bob is not
    // enough.
    bob.client.AddFriends(follows);
    LogInGame();
    // Seeing state 2 first is essential. Indexing the map creates a missing entry as 0, so a wait
    // for 0 alone would succeed before any state had arrived.
    ASSERT_TRUE(Serve([&] { return bob.statuses["1001"] == 2; }));
    h.Press("Canvas/FriendsPanel/ButtonFacebookLogout");
    ASSERT_TRUE(Serve([&] { return bob.statuses["1001"] == 0; }));
    EXPECT_FALSE(friends().chatClient->CanChat());
    EXPECT_FALSE(engine::SocialClient::Get().IsLoggedIn());
    EXPECT_TRUE(friends().friendStatus.empty());
    // The map of rows is checked at once, the row objects only after another frame, so that their
    // removal from the scroll content can take effect.
    h.Step();
    EXPECT_TRUE(friends().ScrollContentTransform->transform().children().empty());
    engine::Button* login = h.Find(kLogin)->GetComponent<engine::Button>();
    engine::Button* logout =
        h.Find("Canvas/FriendsPanel/ButtonFacebookLogout")->GetComponent<engine::Button>();
    EXPECT_TRUE(login->interactable);
    EXPECT_FLOAT_EQ(login->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_FALSE(logout->interactable);
    EXPECT_FLOAT_EQ(logout->GetComponent<engine::Image>()->color.a, 0.4f);
    EXPECT_EQ(h.errorCount(), 0);
}

// Bob invites the game to his hidden room; the game accepts, both load the duel, and when
// Bob leaves it the game goes back to the lobby without the coins of a random match.
TEST_F(FriendsLobbyTest, AnAcceptedInvitationJoinsTheRoomAndItsDuelLeftEndsWithoutCoins) {
    LogIn(bob, "1002");
    LogInGame();
    // Bob is two clients here: "bob" carries his chat and "peer" sits in the room. Both use the id
    // 1002.
    ConnectPeer("1002");
    ASSERT_TRUE(peer.client.CreateRoom("Room_42QK17", false, 2));
    ASSERT_TRUE(Until([&] { return peer.client.inRoom(); }));
    bob.client.SendPrivateMessage("1001", "invite,Room_42QK17");
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/InvitePopup") != nullptr; }));
    h.Press("Canvas/InvitePopup/Panel/ButtonYes");
    ASSERT_TRUE(Serve([&] { return peer.othersJoined == 1 && Realtime::InRoom(); }));
    EXPECT_EQ(StatusLine(), "Starting the game...");
    ASSERT_NE(Realtime::CurrentRoom(), nullptr);
    EXPECT_EQ(Realtime::CurrentRoom()->name, "Room_42QK17");
    // Bob opened the room, so he is its master and sets the time to load. It is a moment on the
    // relay's clock, here 50 ms ahead, not a duration.
    std::vector<engine::NetValue> at{peer.client.serverTime() + 0.05};
    peer.client.SendRpc(LobyPhoton::kLobbyViewId, "SetSyncLoadTime", true, at);
    ASSERT_TRUE(Serve([&] { return h.activeScene() == "MultiMain"; }));
    EXPECT_FALSE(Inventory().multiPlayWithBot);

    // Each actor numbers its objects within its own block of view ids, so this id cannot clash
    // with one of the game's.
    const std::uint32_t view = peer.client.actor() * relay::kViewsPerActor + 1;
    peer.client.SendInstantiate(view, "MultiSerializer", {}, {}, 0);
    const std::vector<engine::NetValue> place{relay::Vec3f{-4.5f, 0.5f, 0.0f}};
    peer.client.SendRpc(view, "SetEnemyStartPosition", true, place);
    ASSERT_TRUE(Serve([] {
        const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
        return duel && duel->enemy && duel->enemy->activeSelf();
    }));
    // Read just before Bob leaves, so that only coins given for his leaving could make a
    // difference.
    const int coins = Wallet::Coins();
    peer.client.LeaveRoom();
    // Game over is awaited before the scene change, because the predicate reads the duel's
    // instance without checking it for null.
    ASSERT_TRUE(Serve([] { return MultiGameContPhoton::instance()->isGameOver; }));
    ASSERT_TRUE(Serve([&] { return h.activeScene() == "Lobby"; }));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, WithNoFriendsWhoPlayTheHintShows) {
    Config::Set("social.friends", "");
    h.Press(kLogin);
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/FriendsPanel/HowToSeeFriends") != nullptr; }));
    EXPECT_TRUE(friends().friendStatus.empty());
    EXPECT_EQ(h.errorCount(), 0);
}

// The letters and digits are drawn anew each time, hence the many rounds. In Room_42QK17 the
// prefix fills places 0 to 4, "42" is at 5 and 6, "QK" at 7 and 8, and "17" at 9 and 10, eleven
// characters in all. The first digit is never 0.
TEST(InvitationRoomNames, TwoDigitsTwoLettersTwoDigits) {
    for (int i = 0; i < 200; ++i) {
        const std::string name = LobyFriends::DrawRoomName();
        ASSERT_EQ(name.size(), 11u) << name;
        EXPECT_EQ(name.substr(0, 5), "Room_");
        for (const int at : {5, 6, 9, 10})
            EXPECT_TRUE(name[static_cast<size_t>(at)] >= '0' &&
                        name[static_cast<size_t>(at)] <= '9')
                << name;
        for (const int at : {7, 8})
            EXPECT_TRUE(name[static_cast<size_t>(at)] >= 'A' &&
                        name[static_cast<size_t>(at)] <= 'Z')
                << name;
        EXPECT_NE(name[5], '0') << name;
    }
}

} // namespace
