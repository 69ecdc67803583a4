// Two game processes and a real relay process: they meet in the lobby, load the duel
// together, see each other, hit each other, and both find their way back when the relay dies.
#include "core/InventoryController.hpp"
#include "core/Wallet.hpp"
#include "online/DuelShooting.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiGameContPhoton.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Time.hpp"
#include "platform/realtime/Realtime.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts a program with its output going to a file; its process id.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& output,
            const std::vector<std::string>& extraEnv = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Exit status of the child, or -1 when it does not end in time (it is killed then).
int Reap(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Mark(const char* stage) {
    std::ofstream(std::getenv("QF_E2E_STATUS"), std::ios::app) << stage << "\n";
}

} // namespace

// One of the two games: quick game, the duel against the other with shots until hits land
// on both sides, then the relay goes away.
// Run only by the test below, as a process of its own, paced by the wall clock as
// --headless --realtime runs are.
TEST(OnlineEndToEnd, DISABLED_Player) {
    const char* address = std::getenv("QF_E2E_RELAY");
    ASSERT_NE(address, nullptr);
    testing_support::Harness h;
    engine::Config::Set(engine::Realtime::kRelaySetting, address);
    h.Start("Lobby");
    const int coins = Wallet::Coins();
    auto paced = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        auto next = Clock::now();
        while (!done()) {
            if (Clock::now() > until) return false;
            h.Step();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    ASSERT_TRUE(paced([] { return engine::Realtime::InLobby(); }, std::chrono::seconds(10)));
    h.Press("Canvas/Board/EnterName/ButtonCreateOrJoinRoom");
    ASSERT_TRUE(paced([] { return engine::Realtime::InRoom(); }, std::chrono::seconds(10)));
    Mark("inroom");
    ASSERT_TRUE(paced([&] { return h.activeScene() == "MultiMain"; }, std::chrono::seconds(12)));
    ASSERT_FALSE(InventoryController::instance()->multiPlayWithBot);
    ASSERT_TRUE(paced(
        [] {
            const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
            return duel && duel->enemy && duel->enemy->activeSelf() && duel->enemyNameText &&
                   !duel->enemyNameText->text.empty();
        },
        std::chrono::seconds(10)));
    Mark("met");
    // Shoot at the opponent until a hit lands here, and wait for the opponent's to land too.
    auto landed = [] {
        const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
        return duel && (duel->enemyHealth < 100 || duel->playerScore > 0);
    };
    auto taken = [] {
        const MultiGameContPhoton* duel = MultiGameContPhoton::instance();
        return duel && (duel->playerHealth < 100 || duel->enemyScore > 0);
    };
    ASSERT_TRUE(paced(
        [&] {
            if (!landed()) online_test::Shoot(h);
            return landed() && taken();
        },
        std::chrono::seconds(25)));
    Mark("shot");
    ASSERT_TRUE(paced([&] { return h.activeScene() == "Lobby"; }, std::chrono::seconds(15)));
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(h.errorCount(), 0);
    Mark("back");
}

TEST(OnlineEndToEnd, TwoGamesMeetShootEachOtherAndGoBackToTheLobbyWhenTheRelayDies) {
    const fs::path dir = fs::temp_directory_path() / ("qf-e2e-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const pid_t relay = Spawn({QF_RELAY_EXE, "--port", "0", "--quiet"}, dir / "relay.out");
    ASSERT_GT(relay, 0);
    std::string port;
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::string out = ReadAll(dir / "relay.out");
            const auto at = out.find("listening on 127.0.0.1:");
            const auto end = out.find('\n', at);
            if (at == std::string::npos || end == std::string::npos) return false;
            port = out.substr(at + 23, end - at - 23);
            return true;
        },
        std::chrono::seconds(5)));

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    auto game = [&](const std::string& name) {
        return Spawn({self, "--gtest_filter=OnlineEndToEnd.DISABLED_Player",
                      "--gtest_also_run_disabled_tests"},
                     dir / (name + ".out"),
                     {"QF_E2E_RELAY=127.0.0.1:" + port,
                      "QF_E2E_STATUS=" + (dir / (name + ".status")).string()});
    };
    auto reached = [&](const std::string& name, const std::string& stage) {
        return ReadAll(dir / (name + ".status")).find(stage) != std::string::npos;
    };
    const pid_t a = game("a");
    ASSERT_TRUE(WaitFor([&] { return reached("a", "inroom"); }, std::chrono::seconds(15)))
        << ReadAll(dir / "a.out");
    const pid_t b = game("b");
    const bool met = WaitFor([&] { return reached("a", "met") && reached("b", "met"); },
                             std::chrono::seconds(30));
    const bool shot = met && WaitFor([&] { return reached("a", "shot") && reached("b", "shot"); },
                                     std::chrono::seconds(30));
    kill(relay, SIGKILL);
    waitpid(relay, nullptr, 0);
    const int aStatus = Reap(a, std::chrono::seconds(20));
    const int bStatus = Reap(b, std::chrono::seconds(20));
    EXPECT_TRUE(met);
    EXPECT_TRUE(shot);
    EXPECT_EQ(aStatus, 0) << ReadAll(dir / "a.out");
    EXPECT_EQ(bStatus, 0) << ReadAll(dir / "b.out");
    EXPECT_TRUE(reached("a", "back"));
    EXPECT_TRUE(reached("b", "back"));
    fs::remove_all(dir);
}
