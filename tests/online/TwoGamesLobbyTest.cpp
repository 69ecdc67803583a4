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
#include "support/ChildProcess.hpp"
#include "support/Harness.hpp"
#include "support/RelayPeer.hpp"
#include "support/RelayProcess.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace testing_support;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void Mark(const std::string& line) {
    std::ofstream(Env("QF_LOBBY_STATUS"), std::ios::app) << line << "\n";
}

double SteadySeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Steps the game at the wall clock's pace (as --headless --realtime runs) until done().
bool Paced(Harness& h, const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    auto next = Clock::now();
    while (!done()) {
        if (Clock::now() > until) return false;
        h.Step();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return true;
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
    ASSERT_TRUE(Paced(
        h, [&] { return h.activeScene() == "MultiMain"; }, 40s));
    Mark("loaded " + std::to_string(SteadySeconds()));
    ASSERT_TRUE(Paced(h, DuelMet, 20s));
    Mark("met");
}

} // namespace

// One of the games, as a process of its own, in the role QF_LOBBY_ROLE: "quick" (the quick
// game once the file QF_LOBBY_GO exists), "inviter" (2001, invites its friend 2002 once
// online) or "invitee" (2002, accepts the invitation). Run only by the tests below.
TEST(TwoGamesLobby, DISABLED_Player) {
    const std::string role = Env("QF_LOBBY_ROLE");
    Harness h;
    engine::Config::Set(engine::Realtime::kRelaySetting, Env("QF_LOBBY_RELAY"));
    if (role != "quick") {
        const std::string self = role == "inviter" ? "2001" : "2002";
        engine::Config::Set("social.user_id", self);
        engine::Config::Set("social.chat_secret", "secret-" + self);
        engine::Config::Set("social.friends", role == "inviter" ? "2002:Bea" : "2001:Al");
    }
    h.Start("Lobby");
    ASSERT_TRUE(Paced(
        h, [] { return engine::Realtime::InLobby(); }, 20s));
    if (role != "quick") h.Press("Canvas/FriendsPanel/ButtonFacebookLogin");
    if (role == "quick") {
        const fs::path go = Env("QF_LOBBY_GO");
        ASSERT_TRUE(Paced(
            h, [&] { return fs::exists(go); }, 40s));
        h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
        ASSERT_TRUE(Paced(
            h, [] { return engine::Realtime::InRoom(); }, 20s));
        Mark("inroom");
    } else if (role == "inviter") {
        ASSERT_TRUE(Paced(
            h,
            [&] {
                const engine::Button* b = FriendButton(h, "2002");
                return b && b->interactable;
            },
            40s));
        FriendButton(h, "2002")->onClick.Invoke();
        Mark("invited");
    } else {
        ASSERT_TRUE(Paced(
            h, [&] { return Friends(h) && Friends(h)->chatClient->CanChat(); }, 20s));
        Mark("online");
        ASSERT_TRUE(Paced(
            h, [&] { return h.Find("Canvas/InvitePopup") != nullptr; }, 40s));
        h.Press("Canvas/InvitePopup/Panel/ButtonYes");
    }
    WaitForTheDuel(h);
    EXPECT_FALSE(InventoryController::instance()->multiPlayWithBot);
    EXPECT_EQ(h.errorCount(), 0);
}

class TwoGamesLobbyTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("qf-lobby-" + std::to_string(getpid()));
    RelayProcess relay{QF_RELAY_EXE};
    std::vector<pid_t> games;

    void SetUp() override {
        fs::create_directories(dir);
        ASSERT_NE(relay.port(), 0);
    }
    void TearDown() override {
        for (pid_t pid : games)
            EXPECT_EQ(Reap(pid, 30s), 0);
        if (!HasFailure()) fs::remove_all(dir);
    }
    void Start(const std::string& name, const std::string& role) {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        games.push_back(Spawn({self, "--gtest_filter=TwoGamesLobby.DISABLED_Player",
                               "--gtest_also_run_disabled_tests"},
                              dir / (name + ".out"),
                              {"QF_LOBBY_ROLE=" + role,
                               "QF_LOBBY_RELAY=127.0.0.1:" + std::to_string(relay.port()),
                               "QF_LOBBY_STATUS=" + (dir / (name + ".status")).string(),
                               "QF_LOBBY_GO=" + (dir / (name + ".go")).string()}));
    }
    void Go(const std::string& name) { std::ofstream(dir / (name + ".go")) << "go\n"; }
    std::string Status(const std::string& name) { return ReadAll(dir / (name + ".status")); }
    bool Reached(const std::string& name, const std::string& stage) {
        return Status(name).find(stage) != std::string::npos;
    }
    double LoadedAt(const std::string& name) {
        const std::string s = Status(name);
        const auto at = s.find("loaded ");
        return at == std::string::npos ? 0.0 : std::stod(s.substr(at + 7));
    }
};

TEST_F(TwoGamesLobbyTest, ASecondJoinerAfterALeaverStartsWithTheMaster) {
    Start("master", "quick");
    Start("joiner", "quick");
    Go("master");
    ASSERT_TRUE(WaitFor([&] { return Reached("master", "inroom"); }, 40s))
        << ReadAll(dir / "master.out");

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
    ASSERT_TRUE(WaitFor([&] { return Reached("master", "met") && Reached("joiner", "met"); }, 60s))
        << ReadAll(dir / "master.out") << ReadAll(dir / "joiner.out");
    EXPECT_NEAR(LoadedAt("joiner"), LoadedAt("master"), 0.1);
}

TEST_F(TwoGamesLobbyTest, AnInvitationAcceptedThroughTheChatLeadsToADuel) {
    Start("invitee", "invitee");
    ASSERT_TRUE(WaitFor([&] { return Reached("invitee", "online"); }, 40s))
        << ReadAll(dir / "invitee.out");
    Start("inviter", "inviter");
    ASSERT_TRUE(
        WaitFor([&] { return Reached("inviter", "met") && Reached("invitee", "met"); }, 90s))
        << ReadAll(dir / "inviter.out") << ReadAll(dir / "invitee.out");
    EXPECT_TRUE(Reached("inviter", "invited"));
    EXPECT_NEAR(LoadedAt("invitee"), LoadedAt("inviter"), 0.1);
}
