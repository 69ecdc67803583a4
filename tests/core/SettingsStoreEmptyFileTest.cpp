/*
 * Starts the game on a settings file of zero bytes and checks that the file is set aside, the
 * player is told in the main menu, and the fresh store keeps a value across a restart.
 */
#include "support/Harness.hpp"

#include "app/StoreNotice.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using engine::PlayerPrefs;
using testing_support::Harness;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(SettingsStoreEmptyFile, AnEmptySettingsFileIsTakenAsDamagedAndKeptAside) {
    TempDir dir;
    // The unnamed stream closes at the end of this statement, so the empty file is on disk before
    // the harness opens it.
    std::ofstream(dir.path() / "settings.sqlite", std::ios::binary | std::ios::trunc);
    Harness::Options options;
    options.dataDir = dir.path();
    {
        Harness h(options);
        EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Recovered);
        const fs::path aside = PlayerPrefs::damagedCopy();
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fs::file_size(aside), 0u);
        EXPECT_EQ(aside.parent_path(), dir.path());
        EXPECT_TRUE(h.LogContains("was damaged (the file is empty)"));
        h.Start();
        for (int frame = 0; frame < 60 * 20 && h.activeScene() != "MainMenu"; ++frame)
            h.Step();
        h.Step();
        const auto texts = h.DrawnTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), StoreNotice::kText), texts.end());
        SettingsStore::SetInt("CoinCount", 77);
    }
    // The first harness ended with its block; this one opens the same folder and must find a sound
    // store.
    Harness h(options);
    EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Opened);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 77);
}

} // namespace
