/*
 * Runs the whole game without a window for four simulated seconds and reads back the log it writes
 * for each frame. It also covers the two refusals: a log file that cannot be created, and the
 * option given without a path.
 */
#include "support/Harness.hpp"

#include "app/Game.hpp"
#include "platform/engine/Log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using testing_support::TempDir;

namespace {

// Returns the game's exit status. The fixed seed keeps runs alike, and the echo is switched back
// on for the tests that follow.
int RunWithFrameLog(const TempDir& dir, const std::filesystem::path& log) {
    engine::Debug::SetEcho(false);
    LaunchOptions o;
    o.headless = true;
    o.runFor = 4.0;
    o.dataDir = dir.path() / "data";
    o.seed = 5;
    o.seedGiven = true;
    o.frameLog = log;
    const int status = Game::Run(o);
    engine::Debug::SetEcho(true);
    return status;
}

TEST(FrameLog, OneLinePerFrameWithNumberSceneWallAndThreadMilliseconds) {
    TempDir dir;
    ASSERT_EQ(RunWithFrameLog(dir, dir.path() / "frames.txt"), 0);
    std::ifstream in(dir.path() / "frames.txt");
    std::string line;
    int expected = 1;
    bool sawMenu = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int frame = 0;
        std::string scene, rest;
        double wall = -1, thread = -1;
        ASSERT_TRUE(fields >> frame >> scene >> wall >> thread) << line;
        // A fifth field must fail to read, so a line has exactly four.
        EXPECT_FALSE(fields >> rest) << line;
        EXPECT_EQ(frame, expected++);
        EXPECT_TRUE(scene == "SplashScreen" || scene == "MainMenu") << line;
        sawMenu = sawMenu || scene == "MainMenu";
        EXPECT_GE(wall, 0.0);
        EXPECT_GE(thread, 0.0);
    }
    // The counter starts at 1 and ends one past the last frame, hence the subtraction: 4 * 60 =
    // 240 lines.
    EXPECT_EQ(expected - 1, 240) << "four seconds at 60 frames a second";
    EXPECT_TRUE(sawMenu);
}

TEST(FrameLog, AnUnwritableFileStopsTheStartWithExitCodeTwo) {
    TempDir dir;
    // The parent folder does not exist, so the file cannot be opened.
    EXPECT_EQ(RunWithFrameLog(dir, dir.path() / "no-such-folder" / "frames.txt"), 2);
    LaunchOptions o;
    const char* argv[] = {"quillfang", "--frame-log"};
    // A result that tests true means the command line was refused.
    EXPECT_TRUE(Game::ParseCommandLine(2, argv, o));
}

} // namespace
