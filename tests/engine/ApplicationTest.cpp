/*
 * Checks that opening links leaves no finished child processes behind. A stub xdg-open is put
 * first on the PATH, several links are opened, and /proc is then polled until no process has this
 * one as its parent. It needs Linux for /proc.
 */
#include "platform/engine/Application.hpp"
#include "platform/engine/Log.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using testing_support::TempDir;

namespace {

// Processes whose parent is this one, zombies included.
int ChildCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Many entries aren't processes, and a process can vanish between being listed and being
        // read. Both simply fail to give a line.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its ")".
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == getpid())
            ++count;
    }
    return count;
}

TEST(OpenUrl, EveryOpenedLinkIsReapedSoNoZombieStays) {
    TempDir dir;
    const auto opener = dir.path() / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when it is run.
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    engine::Debug::SetEcho(false);
    // With an empty opener no test hook takes the link, so a real process is started.
    engine::Application::SetUrlOpener({});

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(engine::Application::OpenURL("https://example.org/"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A child may be reaped some time after OpenURL returns, so wait up to five seconds, but stop
    // as soon as none is left.
    while (ChildCount() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ChildCount(), 0);

    setenv("PATH", oldPath.c_str(), 1);
    engine::Debug::SetEcho(true);
}

} // namespace
