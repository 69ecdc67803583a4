#include "online/OnlineFixture.hpp"

#include "online/LobyFriends.hpp"
#include "platform/engine/Config.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/ChatPeer.hpp"
#include "support/RelayProcess.hpp"

using engine::Config;
using engine::Realtime;
using testing_support::ChatPeer;

namespace {

constexpr const char* kLogin = "Canvas/FriendsPanel/ButtonFacebookLogin";

// The game logged in as 1001 with the friends Bob (1002) and Cem (1003); Bob's chat runs
// beside it.
class FriendsLobbyTest : public online_test::OnlineFixture {
  protected:
    ChatPeer bob, cem;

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
    void LogIn(ChatPeer& peer, const std::string& id, int state = 2) {
        ASSERT_TRUE(peer.client.Connect("127.0.0.1", relay.port(), id, Token(id)));
        ASSERT_TRUE(testing_support::ServeChat({&peer}, [&] { return peer.connected > 0; }));
        peer.client.SetOnlineStatus(state);
        peer.client.Service();
    }
    bool Serve(const std::function<bool()>& done) {
        return Until([&] {
            bob.client.Service();
            cem.client.Service();
            return done();
        });
    }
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
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    ASSERT_TRUE(Realtime::InRoom());
    EXPECT_FALSE(Realtime::CurrentRoom()->visible);
    const auto& [sender, text] = bob.messages.front();
    EXPECT_EQ(sender, "1001");
    EXPECT_EQ(text, "invite," + Realtime::CurrentRoom()->name);
    EXPECT_EQ(StatusLine(), "Invitation sent!");
    EXPECT_FALSE(RowButton("1002").interactable);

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
    ASSERT_TRUE(Serve([&] { return !Realtime::InRoom(); }));
    h.Press("Canvas/InviteDeclinedPopup/Panel/ButtonOk");
    EXPECT_FALSE(h.Find("Canvas/InviteDeclinedPopup"));
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, AnInvitationReceivedCanBeDeclinedAndAMalformedOneIsIgnored) {
    LogIn(bob, "1002");
    LogInGame();
    bob.client.SendPrivateMessage("1001", "invite");
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    h.Step(10);
    EXPECT_FALSE(h.Find("Canvas/InvitePopup"));

    bob.client.SendPrivateMessage("1001", "invite,Room_42QK17");
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/InvitePopup") != nullptr; }));
    EXPECT_EQ(friends().inviteRoomName, "Room_42QK17");
    EXPECT_NE(friends().inviteText->text.find("Bob"), std::string::npos);
    bob.messages.clear();
    h.Press("Canvas/InvitePopup/Panel/ButtonNo");
    ASSERT_TRUE(Serve([&] { return !bob.messages.empty(); }));
    EXPECT_EQ(bob.messages.front(), (std::pair<std::string, std::string>{"1001", "decline,"}));
    EXPECT_EQ(StatusLine(), "Invitation declined.");
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(FriendsLobbyTest, WithNoFriendsWhoPlayTheHintShows) {
    Config::Set("social.friends", "");
    h.Press(kLogin);
    ASSERT_TRUE(Serve([&] { return h.Find("Canvas/FriendsPanel/HowToSeeFriends") != nullptr; }));
    EXPECT_TRUE(friends().friendStatus.empty());
    EXPECT_EQ(h.errorCount(), 0);
}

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
