#include "relay/FirstUseIdentity.hpp"
#include "relay/RelayFixture.hpp"
#include "relay/TokenIdentity.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using relay::Failure;
using relay::FromRelay;
using relay::ToRelay;

namespace {

constexpr std::string_view kKey = "a-test-key-of-the-relay";

class ChatServiceTest : public RelayFixture {
  protected:
    std::filesystem::path state = std::filesystem::temp_directory_path() /
                                  ("qf-chat-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void TearDown() override { std::filesystem::remove_all(state); }

    // A fresh session that logs in; the kind of the answer.
    FromRelay LogIn(relay::ClientId c, std::string_view user, std::string_view secret) {
        Greet(c, "chat-1.0", "x");
        relay::Writer w = Msg(ToRelay::ChatLogin);
        w.Str(user);
        w.Str(secret);
        Send(c, w);
        return out[c].back().kind;
    }
    void Ids(relay::ClientId c, ToRelay kind, const std::vector<std::string>& ids) {
        relay::Writer w = Msg(kind);
        w.U8(static_cast<std::uint8_t>(ids.size()));
        for (const std::string& id : ids)
            w.Str(id);
        Send(c, w);
    }
    void State(relay::ClientId c, std::uint8_t state) {
        relay::Writer w = Msg(ToRelay::ChatState);
        w.U8(state);
        Send(c, w);
    }
    // The (user, state) pairs of a client's last status packet.
    std::vector<std::pair<std::string, int>> LastStatuses(relay::ClientId c) {
        std::vector<std::pair<std::string, int>> statuses;
        for (const Sent& s : out[c])
            if (s.kind == FromRelay::ChatStatus) {
                statuses.clear();
                relay::Reader in(s.bytes);
                in.U8();
                const int n = in.U8();
                for (int i = 0; i < n; ++i) {
                    std::string user = in.Str(relay::kMaxPlayerName);
                    statuses.emplace_back(std::move(user), in.U8());
                }
                EXPECT_TRUE(in.ok() && in.atEnd());
            }
        return statuses;
    }
};

TEST_F(ChatServiceTest, WithAKeyOnlyTheTokenIssuedForAnIdLogsItIn) {
    Rebuild({}, std::make_shared<relay::TokenIdentity>(std::string(kKey)));
    const std::string token = relay::IssueToken(kKey, "1001");
    ASSERT_EQ(token.size(), 64u);
    struct Case {
        const char* what;
        std::string user, secret;
        FromRelay answer;
    } cases[] = {
        {"no token", "1001", "", FromRelay::ChatRefused},
        {"wrong token", "1001", std::string(64, '0'), FromRelay::ChatRefused},
        {"another id's token", "1001", relay::IssueToken(kKey, "1002"), FromRelay::ChatRefused},
        {"under another key", "1001", relay::IssueToken("another-key-0123456", "1001"),
         FromRelay::ChatRefused},
        {"a prefix of it", "1001", token.substr(0, 63), FromRelay::ChatRefused},
        {"an id over the cap", std::string(relay::kMaxPlayerName + 1, '1'), token,
         FromRelay::Refused},
        {"its token", "1001", token, FromRelay::ChatLoggedIn},
    };
    relay::ClientId c = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(LogIn(c++, k.user, k.secret), k.answer);
    }
    EXPECT_EQ(LastRefusal(6), (Refusal{ToRelay::ChatLogin, Failure::Malformed}));
    EXPECT_EQ(core().chat().userCount(), 1u);
}

TEST_F(ChatServiceTest, WithoutAKeyAnIdKeepsItsFirstSecretAcrossARestart) {
    Rebuild({}, std::make_shared<relay::FirstUseIdentity>(state));
    EXPECT_EQ(LogIn(1, "1001", "ann-secret-123"), FromRelay::ChatLoggedIn);
    core().Disconnect(1, now);
    Rebuild({}, std::make_shared<relay::FirstUseIdentity>(state));
    EXPECT_EQ(LogIn(2, "1001", "guessed"), FromRelay::ChatRefused);
    EXPECT_EQ(LogIn(3, "1001", "ann-secret-123"), FromRelay::ChatLoggedIn);
    EXPECT_EQ(LogIn(4, "1002", "bob"), FromRelay::ChatLoggedIn);

    // One file per id, named by no id and holding no secret.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(state)) {
        ++files;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("100"), std::string::npos);
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("ann-secret"), std::string::npos);
        EXPECT_EQ(std::filesystem::status(entry.path()).permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
    }
    EXPECT_EQ(files, 2);
}

TEST_F(ChatServiceTest, WithNeitherKeyNorStateAnIdIsHeldOnlyWhileItsUserIsLoggedIn) {
    EXPECT_EQ(LogIn(1, "1001", "first"), FromRelay::ChatLoggedIn);
    EXPECT_EQ(LogIn(2, "1001", "second"), FromRelay::ChatRefused);
    EXPECT_EQ(LogIn(3, "1001", "first"), FromRelay::ChatLoggedIn); // takes over
    core().Disconnect(3, now);
    EXPECT_EQ(LogIn(4, "1001", "second"), FromRelay::ChatLoggedIn);
}

TEST_F(ChatServiceTest, EveryChatCallButTheLogInNeedsALoggedInSession) {
    Greet(1, "chat-1.0");
    Ids(1, ToRelay::ChatAddFriends, {"1002"});
    EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::ChatAddFriends, Failure::NotLoggedIn}));
    State(1, relay::kChatOnline);
    EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::ChatState, Failure::NotLoggedIn}));
    relay::Writer pm = Msg(ToRelay::ChatPrivate);
    pm.Str("1002");
    pm.Str("invite,Room_1");
    Send(1, pm);
    EXPECT_EQ(LastRefusal(1), (Refusal{ToRelay::ChatPrivate, Failure::NotLoggedIn}));
    EXPECT_EQ(Count(1, FromRelay::Refused), 3);
    EXPECT_EQ(Count(1, FromRelay::ChatStatus), 0);
    EXPECT_EQ(core().chat().followCount(), 0u);

    // Nobody learns the state of 1002 that way: it follows nobody's changes.
    LogIn(2, "1002", "bob");
    State(2, relay::kChatOnline);
    EXPECT_EQ(Count(1, FromRelay::ChatStatus), 0);
}

TEST_F(ChatServiceTest, FollowedIdsReplaceTheLastSetAreAnsweredAtOnceAndGoWithTheUser) {
    LogIn(1, "1001", "ann");
    LogIn(2, "1002", "bob");
    State(2, relay::kChatOnline);
    std::vector<std::string> made;
    for (int round = 0; round < 50; ++round) {
        made.clear();
        for (int i = 0; i < 199; ++i)
            made.push_back("x" + std::to_string(round) + "-" + std::to_string(i));
        made.push_back("1002");
        const auto sent = out[1].size();
        Ids(1, ToRelay::ChatAddFriends, made);
        EXPECT_EQ(out[1].size(), sent + 1); // one answer for the whole list
    }
    EXPECT_EQ(core().chat().followCount(), 200u);
    const auto last = LastStatuses(1);
    ASSERT_EQ(last.size(), 200u);
    EXPECT_EQ(last.front(), (std::pair<std::string, int>{"1002", relay::kChatOnline}));
    EXPECT_EQ(last.back().second, relay::kChatOffline);

    Ids(1, ToRelay::ChatAddFriends, {"1002", "1002"});
    EXPECT_EQ(core().chat().followCount(), 1u);
    State(2, relay::kChatInRoom);
    EXPECT_EQ(LastStatuses(1),
              (std::vector<std::pair<std::string, int>>{{"1002", relay::kChatInRoom}}));
    core().Disconnect(1, now);
    EXPECT_EQ(core().chat().followCount(), 0u);
    EXPECT_EQ(core().chat().userCount(), 1u);
}

TEST_F(ChatServiceTest, UsersAndTheFollowersOfOneIdAreCapped) {
    relay::CoreLimits limits;
    limits.chat.maxUsers = 4;
    limits.chat.maxFollowers = 2;
    Rebuild(limits);
    for (relay::ClientId c = 1; c <= 4; ++c)
        ASSERT_EQ(LogIn(c, "u" + std::to_string(c), "s"), FromRelay::ChatLoggedIn);
    EXPECT_EQ(LogIn(5, "u5", "s"), FromRelay::ChatRefused);
    for (relay::ClientId c = 2; c <= 4; ++c)
        Ids(c, ToRelay::ChatAddFriends, {"u1"});
    EXPECT_EQ(LastStatuses(4).size(), 1u); // answered, not followed
    for (relay::ClientId c = 1; c <= 4; ++c)
        out[c].clear();
    State(1, relay::kChatOnline);
    EXPECT_EQ(Count(2, FromRelay::ChatStatus) + Count(3, FromRelay::ChatStatus) +
                  Count(4, FromRelay::ChatStatus),
              2);
}

} // namespace
