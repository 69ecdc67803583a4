/*
 * Starts the real game without a window and judges it by its log lines, its exit status and the
 * settings store it leaves on disk. Two runs on one folder show that values survive from run to
 * run. The command line parser is tested separately, without starting a game.
 */
#include "support/Harness.hpp"

#include "app/Game.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TempDir;

namespace {

// Collects the log through a sink that holds a reference to the local vector. The sink must
// therefore be cleared before returning, or later log lines would write to a vector that is gone.
std::vector<std::string> RunGame(const std::filesystem::path& dir, double seconds) {
    std::vector<std::string> lines;
    engine::Debug::SetEcho(false);
    engine::Debug::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    LaunchOptions o;
    o.headless = true;
    o.runFor = seconds;
    o.dataDir = dir;
    o.seed = 11;
    o.seedGiven = true;
    EXPECT_EQ(Game::Run(o), 0);
    engine::Debug::SetSink({});
    engine::Debug::SetEcho(true);
    return lines;
}

TEST(HeadlessRun, ReachesTheMenuAndASecondRunReadsTheFirstRunsInventory) {
    TempDir dir;
    const auto first = RunGame(dir.path(), 5.0);
    std::vector<std::string> scenes;
    // Keeps just the scene messages, so other log lines may come and go without breaking the
    // comparison of scene order.
    for (const auto& l : first)
        if (l.starts_with("scene loaded: ")) scenes.push_back(l);
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"scene loaded: SplashScreen", "scene loaded: MainMenu"}));

    // The game has ended, so the test opens the store itself to see what was saved.
    engine::PlayerPrefs::Open(dir.path() / "settings.sqlite");
    EXPECT_EQ(SettingsStore::GetInt("Standard"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Standard_encryption_check").size(), 32u);
    // The same key is written directly and then through SettingsStore. The later value, 321, is
    // the one that must come back after the second run.
    engine::PlayerPrefs::SetInt("CoinCount", 0);
    SettingsStore::SetInt("CoinCount", 321);
    // Closed before the game starts again on the same folder, and opened anew afterwards, so the
    // values read below come from the file.
    engine::PlayerPrefs::Close();

    RunGame(dir.path(), 1.0);
    engine::PlayerPrefs::Open(dir.path() / "settings.sqlite");
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 321);
    EXPECT_EQ(SettingsStore::GetInt("Standard"), 1);
    engine::PlayerPrefs::Close();
}

TEST(CommandLine, ParsesEveryOptionAndRejectsBadOnes) {
    LaunchOptions o;
    const char* argv[] = {"quillfang", "--headless", "--run-for",    "2.5",     "--data-dir",
                          "/tmp/d",    "--config",   "c.ini",        "--scene", "SingleMain",
                          "--window",  "800x600",    "--fullscreen", "--seed",  "42"};
    // A false result means success. The count of 15 must match the array, program name included.
    ASSERT_FALSE(Game::ParseCommandLine(15, argv, o));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.runFor, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configFile, "c.ini");
    EXPECT_EQ(o.scene, "SingleMain");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.seed, 42u);

    // Each entry has one fault: a missing height or value, a negative or non-finite time, an empty
    // path, a seed that is no number, or an unknown option. A number parser may well accept "nan"
    // and "inf", so they need refusing explicitly.
    for (auto bad :
         {std::vector<const char*>{"q", "--window", "800"},
          std::vector<const char*>{"q", "--run-for"},
          std::vector<const char*>{"q", "--run-for", "-1"},
          std::vector<const char*>{"q", "--run-for", "nan"},
          std::vector<const char*>{"q", "--run-for", "inf"},
          std::vector<const char*>{"q", "--run-for", "infinity"},
          std::vector<const char*>{"q", "--data-dir", ""},
          std::vector<const char*>{"q", "--config", ""},
          std::vector<const char*>{"q", "--seed", "x"}, std::vector<const char*>{"q", "--what"}}) {
        LaunchOptions b;
        EXPECT_TRUE(Game::ParseCommandLine(static_cast<int>(bad.size()), bad.data(), b)) << bad[1];
    }
}

} // namespace
