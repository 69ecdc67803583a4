/*
 * Follows one settings folder through three launches: a healthy store, a damaged one, and the one
 * that replaced it. Each launch has its own Harness in its own block, so the previous one is
 * destroyed before the file is touched or opened again. The notice may appear only in the second
 * launch.
 */
#include "support/Harness.hpp"

#include "app/StoreNotice.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using testing_support::Harness;
using testing_support::TempDir;

namespace {

bool ShowsNotice(const Harness& h) {
    const auto texts = h.DrawnTexts();
    return std::find(texts.begin(), texts.end(), StoreNotice::kText) != texts.end();
}

// Gives up after 60 * 20 = 1200 frames, so a game stuck on an earlier scene fails instead of
// hanging. The notice must not show before the menu.
void StepToMenu(Harness& h) {
    for (int frame = 0; frame < 60 * 20 && h.activeScene() != "MainMenu"; ++frame) {
        EXPECT_FALSE(ShowsNotice(h)) << "shown over " << h.activeScene();
        h.Step();
    }
    ASSERT_EQ(h.activeScene(), "MainMenu");
}

TEST(StoreNotice, ADamagedStoreIsNoticedOnceOnTheNextScreenAndSavingGoesOn) {
    TempDir dir;
    Harness::Options options;
    options.dataDir = dir.path();
    {
        Harness h(options);
        h.Start();
        StepToMenu(h);
        EXPECT_FALSE(ShowsNotice(h));
    }
    // Replaces the database with 9000 equal bytes. The stream is a temporary, so it is flushed and
    // closed at the end of this statement, before the next launch reads the file.
    std::ofstream(dir.path() / "settings.sqlite", std::ios::binary | std::ios::trunc)
        << std::string(9000, '\x5a');
    {
        Harness h(options);
        // Checked before Start, so the store is already opened and replaced while the harness is
        // being constructed.
        EXPECT_EQ(engine::PlayerPrefs::openState(), engine::PlayerPrefs::OpenState::Recovered);
        EXPECT_TRUE(std::filesystem::exists(engine::PlayerPrefs::damagedCopy()));
        h.Start();
        StepToMenu(h);
        h.Step();
        EXPECT_TRUE(ShowsNotice(h));
        // Half a second beyond the notice's display time, so it must have gone.
        h.RunFor(StoreNotice::kSeconds + 0.5);
        EXPECT_FALSE(ShowsNotice(h));
        // Saved into the replacement store; the third launch must find it there.
        SettingsStore::SetInt("CoinCount", 321);
    }
    {
        Harness h(options);
        EXPECT_EQ(engine::PlayerPrefs::openState(), engine::PlayerPrefs::OpenState::Opened);
        h.Start();
        StepToMenu(h);
        h.Step();
        EXPECT_FALSE(ShowsNotice(h));
        EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 321);
        EXPECT_EQ(h.errorCount(), 0);
    }
}

} // namespace
