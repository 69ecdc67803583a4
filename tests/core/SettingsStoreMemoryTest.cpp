/*
 * Checks when SettingsStore may answer a read from memory and when it must go back to the store.
 * The fixture opens a store file in a temporary directory; the tests then change it through
 * PlayerPrefs directly or from a forked child, so a remembered value and a stored one give
 * different results. The first test covers values that stay remembered, the second covers changes
 * after which a remembered value must no longer be returned.
 */
#include "support/Harness.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using engine::PlayerPrefs;
using testing_support::TempDir;

namespace {

// Stored settings read and written through SettingsStore are kept in memory; these tests look
// behind its back by changing the file from another process.
class SettingsStoreMemoryTest : public ::testing::Test {
  protected:
    SettingsStoreMemoryTest() {
        engine::Config::Clear();
        PlayerPrefs::Open(file());
    }
    ~SettingsStoreMemoryTest() override {
        // The switch outlives a test, so it is turned back on here even when an assertion ended
        // the test early.
        SettingsStore::KeepReadsInMemory(true);
        PlayerPrefs::Close();
    }
    std::filesystem::path file() const { return dir.path() / "settings.sqlite"; }
    // Another process empties the store file.
    void EmptyTheFileElsewhere() {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(file());
            PlayerPrefs::DeleteAll();
            PlayerPrefs::Close();
            // Ends the child without running the destructors and exit handlers it copied from the
            // parent, so the rest of the test runs in the parent alone.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_FALSE(PlayerPrefs::HasKey("CoinCount")) << "the file is empty now";
    }
    // Destroyed after the fixture's destructor body, so the store is closed before TempDir's own
    // destructor runs.
    TempDir dir;
};

TEST_F(SettingsStoreMemoryTest, WhatWasWrittenOrReadIsServedFromMemoryWhileWritesReachTheFile) {
    SettingsStore::SetInt("CoinCount", 500);
    SettingsStore::SetString("MultiPlayerName", "Robin");
    // A direct write to an unrelated key must not cost CoinCount its remembered value, which is
    // read after the file is emptied.
    PlayerPrefs::SetInt("Level", 3);
    SettingsStore::SetInt("DiamondCount", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 500) << "the write went to the store";
    EXPECT_EQ(SettingsStore::GetInt("DiamondCount"), 9);
    EXPECT_EQ(SettingsStore::GetInt("NeverStored", 4), 4);

    EmptyTheFileElsewhere();
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 500) << "no query: the written value";
    EXPECT_EQ(SettingsStore::GetString("MultiPlayerName"), "Robin");
    EXPECT_EQ(SettingsStore::GetInt("DiamondCount"), 9) << "no query: the value read before";
    EXPECT_EQ(SettingsStore::GetInt("NeverStored", 4), 4);
    EXPECT_EQ(SettingsStore::GetFloat("CoinCount", 1.5f), 1.5f) << "asked as another type: read";

    SettingsStore::KeepReadsInMemory(false);
    // The default -1 tells a real query of the emptied file from the remembered 500.
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", -1), -1) << "off, every read asks the store";
}

TEST_F(SettingsStoreMemoryTest, AChangeByAnyOtherRouteIsNeverHiddenByMemory) {
    SettingsStore::SetInt("CoinCount", 500);
    SettingsStore::SetInt("DiamondCount", 9);
    ASSERT_EQ(SettingsStore::GetInt("CoinCount"), 500);

    PlayerPrefs::SetInt("CoinCount", 987654); // edited without its digest
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 0);
    // Only the companion changes here, not DiamondCount itself, so a remembered value must also be
    // dropped when its digest entry is written.
    PlayerPrefs::SetString("DiamondCount_encryption_check", "0123");
    EXPECT_EQ(SettingsStore::GetInt("DiamondCount"), 0);

    SettingsStore::SetInt("CoinCount", 70);
    try {
        // The throw destroys the batch before the handler runs, so 71 is rolled back although it
        // was already written and read through SettingsStore.
        PlayerPrefs::Batch batch;
        SettingsStore::SetInt("CoinCount", 71);
        EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 71) << "the batch sees its own write";
        throw std::runtime_error("abandoned");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 70) << "a rolled-back write is forgotten";

    SettingsStore::DeleteKey("CoinCount");
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", -1), -1);
    SettingsStore::SetInt("CoinCount", 5);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", -1), -1);

    SettingsStore::SetInt("CoinCount", 6);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.path() / "other.sqlite");
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", -1), -1) << "another file, other values";
    // CoinCount is still 6 in the first file, signed with the earlier text, so reopening that file
    // under a new private key must give the default.
    engine::Config::Set("settings.private_key", "AnotherPrivateKey-20");
    PlayerPrefs::Close();
    PlayerPrefs::Open(file());
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", -1), -1) << "other digest texts: fails";
}

} // namespace
