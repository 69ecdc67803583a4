// Two game processes and a real relay process in the lobby: a second joiner after one who
// left starts the duel with the master, and an invitation accepted through the chat leads to
// a duel.
#include "core/InventoryController.hpp"
#include "online/LobyFriends.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/ui/Button.hpp"
#include "support/GameProcess.hpp"
#include "support/Harness.hpp"
#include "support/RelayPeer.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace testing_support;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

double SteadySeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

bool DuelMet() {
    const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
    return duel && duel->enemy && duel->enemy->activeSelf();
}

LobyFriends* Friends(Harness& h) {
    engine::GameObject* go = h.Find("LobyPhoton");
    return go ? go->GetComponent<LobyFriends>() : nullptr;
}

engine::Button* FriendButton(Harness& h, const std::string& id) {
    LobyFriends* friends = Friends(h);
    if (!friends) return nullptr;
    const auto it = friends->friendStatus.find(id);
    engine::GameObject* row = it == friends->friendStatus.end() ? nullptr : it->second.get();
    engine::Transform* button = row ? row->transform().Find("Button") : nullptr;
    return button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
}

// The duel scene loaded: when, by the machine's steady clock that both games share.
void WaitForTheDuel(Harness& h) {
    ASSERT_TRUE(GameProcess::Paced(
        h, [&] { return h.activeScene() == "MultiMain"; }, 40s));
    std::ofstream(Env("QF_LOBBY_LOADED")) << std::to_string(SteadySeconds()) << "\n";
    ASSERT_TRUE(GameProcess::Paced(h, DuelMet, 20s));
    GameProcess::Mark("met");
}

} // namespace

// One of the games, as a process of its own, in the role QF_LOBBY_ROLE: "quick" (the quick
// game once the file QF_LOBBY_GO exists), "inviter" (2001, invites its friend 2002 once
// online) or "invitee" (2002, accepts the invitation), chatting with the token QF_LOBBY_TOKEN.
// It writes the steady clock's reading at its duel's load to the file QF_LOBBY_LOADED. Run
// only by the tests below.
TEST(TwoGamesLobby, DISABLED_Player) {
    const std::string role = Env("QF_LOBBY_ROLE");
    Harness h;
    engine::Config::Set(engine::Realtime::kRelaySetting, Env(GameProcess::kRelayVariable));
    if (role != "quick") {
        const std::string self = role == "inviter" ? "2001" : "2002";
        engine::Config::Set("social.user_id", self);
        engine::Config::Set("social.token", Env("QF_LOBBY_TOKEN"));
        engine::Config::Set("social.friends", role == "inviter" ? "2002:Bea" : "2001:Al");
    }
    h.Start("Lobby");
    ASSERT_TRUE(GameProcess::Paced(
        h, [] { return engine::Realtime::InLobby(); }, 20s));
    if (role != "quick") h.Press("Canvas/FriendsPanel/ButtonFacebookLogin");
    if (role == "quick") {
        const fs::path go = Env("QF_LOBBY_GO");
        ASSERT_TRUE(GameProcess::Paced(
            h, [&] { return fs::exists(go); }, 40s));
        h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
        ASSERT_TRUE(GameProcess::Paced(
            h, [] { return engine::Realtime::InRoom(); }, 20s));
        GameProcess::Mark("inroom");
    } else if (role == "inviter") {
        ASSERT_TRUE(GameProcess::Paced(
            h,
            [&] {
                const engine::Button* b = FriendButton(h, "2002");
                return b && b->interactable;
            },
            40s));
        FriendButton(h, "2002")->onClick.Invoke();
        GameProcess::Mark("invited");
    } else {
        ASSERT_TRUE(GameProcess::Paced(
            h, [&] { return Friends(h) && Friends(h)->chatClient->CanChat(); }, 20s));
        GameProcess::Mark("online");
        ASSERT_TRUE(GameProcess::Paced(
            h, [&] { return h.Find("Canvas/InvitePopup") != nullptr; }, 40s));
        h.Press("Canvas/InvitePopup/Panel/ButtonYes");
    }
    WaitForTheDuel(h);
    EXPECT_FALSE(InventoryController::instance()->multiPlayWithBot);
    EXPECT_EQ(h.errorCount(), 0);
}

namespace {

constexpr const char* kChatKey = "two-games-lobby-chat-key";

// The relay with a chat key, in a file only its owner reads: games chat with issued tokens.
std::vector<std::string> KeyedRelayArgs(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path keyFile = dir / "relay.key";
    std::ofstream(keyFile) << kChatKey << "\n";
    fs::permissions(keyFile, fs::perms::owner_read);
    return {"--key-file", keyFile.string()};
}

class TwoGamesLobbyTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("qf-lobby-" + std::to_string(getpid()));
    RelayProcess relay{QF_RELAY_EXE, KeyedRelayArgs(dir)};
    std::map<std::string, std::unique_ptr<GameProcess>> games;

    void SetUp() override { ASSERT_NE(relay.port(), 0); }
    void TearDown() override {
        for (auto& [name, game] : games)
            EXPECT_EQ(game->Reap(30s), 0) << game->Output();
        fs::remove_all(dir);
    }
    GameProcess& Start(const std::string& name, const std::string& role) {
        const std::string user = role == "inviter" ? "2001" : "2002";
        auto& game = games[name];
        game = std::make_unique<GameProcess>(
            "TwoGamesLobby.DISABLED_Player", relay.port(), name,
            std::vector<std::string>{"QF_LOBBY_ROLE=" + role,
                                     "QF_LOBBY_GO=" + (dir / (name + ".go")).string(),
                                     "QF_LOBBY_LOADED=" + (dir / (name + ".loaded")).string(),
                                     "QF_LOBBY_TOKEN=" + IssueToken(QF_RELAY_EXE, kChatKey, user)});
        return *game;
    }
    void Go(const std::string& name) { std::ofstream(dir / (name + ".go")) << "go\n"; }
    double LoadedAt(const std::string& name) {
        std::ifstream in(dir / (name + ".loaded"));
        double at = 0.0;
        in >> at;
        return at;
    }
};

} // namespace

TEST_F(TwoGamesLobbyTest, ASecondJoinerAfterALeaverStartsWithTheMaster) {
    GameProcess& master = Start("master", "quick");
    GameProcess& joiner = Start("joiner", "quick");
    Go("master");
    ASSERT_TRUE(master.WaitFor("inroom", 40s)) << master.Output();

    // The first joiner takes the master's load time and leaves before it comes.
    RelayPeer leaver;
    ASSERT_TRUE(leaver.client.Connect("127.0.0.1", relay.port(), "1.5.3", "Leaver"));
    ASSERT_TRUE(ServeUntil({&leaver}, [&] { return leaver.client.isConnectedAndReady(); }));
    leaver.client.JoinLobby();
    ASSERT_TRUE(ServeUntil({&leaver}, [&] { return leaver.client.listedRooms() == 1; }));
    ASSERT_TRUE(leaver.client.JoinRandomRoom());
    ASSERT_TRUE(
        ServeUntil({&leaver}, [&] { return leaver.LastCall("SetSyncLoadTime") != nullptr; }));
    const double* stale = std::get_if<double>(&leaver.LastCall("SetSyncLoadTime")->args.at(0));
    ASSERT_NE(stale, nullptr);
    leaver.client.LeaveRoom();
    ASSERT_TRUE(ServeUntil({&leaver}, [&] { return leaver.left == 1; }));
    // The master opens its room again for the next one.
    leaver.client.JoinLobby();
    ASSERT_TRUE(ServeUntil(
        {&leaver}, [&] { return leaver.client.inLobby() && leaver.client.listedRooms() == 1; }));
    // The next one comes after the old moment has passed.
    ASSERT_TRUE(ServeUntil({&leaver}, [&] { return leaver.client.serverTime() > *stale + 0.3; }));

    Go("joiner");
    ASSERT_TRUE(master.WaitFor("met", 60s)) << master.Output();
    ASSERT_TRUE(joiner.WaitFor("met", 20s)) << joiner.Output();
    ASSERT_GT(LoadedAt("master"), 0.0);
    EXPECT_NEAR(LoadedAt("joiner"), LoadedAt("master"), 0.1);
}

// Both log in to the chat with the tokens the relay's --issue-token printed for their ids.
TEST_F(TwoGamesLobbyTest, AnInvitationAcceptedThroughTheChatLeadsToADuel) {
    GameProcess& invitee = Start("invitee", "invitee");
    ASSERT_TRUE(invitee.WaitFor("online", 40s)) << invitee.Output();
    GameProcess& inviter = Start("inviter", "inviter");
    ASSERT_TRUE(inviter.WaitFor("met", 90s)) << inviter.Output();
    ASSERT_TRUE(invitee.WaitFor("met", 20s)) << invitee.Output();
    EXPECT_TRUE(inviter.Reached("invited"));
    ASSERT_GT(LoadedAt("inviter"), 0.0);
    EXPECT_NEAR(LoadedAt("invitee"), LoadedAt("inviter"), 0.1);
}
