/*
 * Exercises SettingsStore when stored data fails its digest, when the store file is damaged, and
 * when another process holds the write lock. Each test writes signed values, disturbs them through
 * PlayerPrefs, the raw file bytes or a forked child, then reads them back. The fixture collects
 * log lines in a vector, so the tests can check what was reported as well as what was returned.
 */
#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using engine::PlayerPrefs;

namespace {

class SettingsStoreRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers make it unlikely that test processes running side by side share a
        // folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-recovery-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "settings.sqlite";
        engine::Config::Clear();
        engine::Random::InitState(99);
        engine::Debug::SetEcho(false);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::Debug::SetSink([this](std::string_view line) { log_.emplace_back(line); });
        PlayerPrefs::Open(file_);
    }
    void TearDown() override {
        // Closed first, while the sink is still set and before the folder is removed.
        PlayerPrefs::Close();
        engine::Debug::SetSink({});
        engine::Debug::SetEcho(true);
        engine::Config::Clear();
        std::filesystem::remove_all(folder_);
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int LinesMentioning(std::string_view text) const {
        int count = 0;
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::vector<std::string> log_;
};

TEST_F(SettingsStoreRecoveryTest, ADigestFailureIsLoggedOncePerKeyWithoutTheValue) {
    SettingsStore::SetInt("CoinCount", 500);
    SettingsStore::SetString("MultiPlayerName", "Robin");
    PlayerPrefs::SetInt("CoinCount", 987654);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 0);
    // A key that was never stored is no digest failure: it gives the default and must leave no log
    // line.
    EXPECT_EQ(SettingsStore::GetInt("NeverStored", 7), 7);
    // A changed private key makes every signed value fail, each reported once.
    engine::Config::Set("settings.private_key", "AnotherPrivateKey-20");
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(SettingsStore::GetString("MultiPlayerName", "-"), "-");

    EXPECT_EQ(LinesMentioning("the stored CoinCount fails its digest check"), 1);
    EXPECT_EQ(LinesMentioning("the stored MultiPlayerName fails its digest check"), 1);
    EXPECT_EQ(LinesMentioning("NeverStored"), 0);
    // Neither the edited number nor the signed string may appear in the log; only key names do.
    EXPECT_EQ(LinesMentioning("987654"), 0);
    EXPECT_EQ(LinesMentioning("Robin"), 0);
}

TEST_F(SettingsStoreRecoveryTest, RecoveryCarriesOnlyValuesWhoseDigestPasses) {
    SettingsStore::SetInt("CoinCount", 500);
    SettingsStore::SetFloat("HoursPlayed", 2.5f);
    SettingsStore::SetString("MultiPlayerName", "Robin");
    PlayerPrefs::SetInt("promoteNumber", 3); // plain: no digest
    // The digest is made for 5 and the next line stores 6, so this entry must not survive
    // recovery.
    SettingsStore::SetInt("DiamondCount", 5);
    PlayerPrefs::SetInt("DiamondCount", 6); // edited
    PlayerPrefs::SetString("Orphan_encryption_check", "0123");
    {
        // The 300 strings of 120 characters come to 36000 bytes, which takes the file past the
        // 24576 bytes asserted below and leaves room to ruin one page.
        PlayerPrefs::Batch batch;
        for (int i = 0; i < 300; ++i)
            PlayerPrefs::SetString("zfill" + std::to_string(1000 + i), std::string(120, 'f'));
    }
    // Closed before the raw bytes are read and rewritten, so no open store works on the file
    // meanwhile.
    PlayerPrefs::Close();
    std::string bytes;
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    constexpr std::size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 6 * kPage);
    // Overwrites only the last 4096 bytes, with a fixed pattern, so each run damages the file in
    // the same way.
    for (std::size_t i = bytes.size() - kPage; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13);
    // The temporary stream is flushed and closed at the end of this statement, before the store is
    // opened again.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;

    PlayerPrefs::Open(file_);
    ASSERT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Recovered);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 500);
    EXPECT_EQ(SettingsStore::GetFloat("HoursPlayed", 0.0f), 2.5f);
    EXPECT_EQ(SettingsStore::GetString("MultiPlayerName", ""), "Robin");
    EXPECT_EQ(PlayerPrefs::GetInt("promoteNumber", 0), 3);
    for (const char* dropped : {"DiamondCount", "DiamondCount_encryption_check",
                                "DiamondCount_used_key", "Orphan_encryption_check"})
        EXPECT_FALSE(PlayerPrefs::HasKey(dropped)) << dropped;
    // The one counted value is DiamondCount. The orphaned digest is dropped too but has no value
    // to count, and promoteNumber is kept because it never had a digest.
    EXPECT_EQ(LinesMentioning("1 recovered values failed their digest and were dropped"), 1);
}

TEST_F(SettingsStoreRecoveryTest, ReadsDoNotWaitForAnotherProcessThatIsWriting) {
    SettingsStore::SetInt("CoinCount", 500);
    // Closed before the fork so that the child does not inherit an open store; each process then
    // opens its own.
    PlayerPrefs::Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Holds the store's write lock for three seconds.
        PlayerPrefs::Open(file_);
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("writer", 1);
        const char byte = 1;
        // Sent only after the batch has written, so the parent starts reading while that write is
        // still pending.
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        sleep(3);
        // Skips the destructor of the batch, so the child neither commits nor rolls back through
        // it.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    PlayerPrefs::Open(file_);
    // A read that asked for the write lock would give up after waiting and say so.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 500);
    EXPECT_EQ(LinesMentioning("PlayerPrefs"), 0);
    int status = 0;
    // Waits for the child to end before TearDown removes the folder it uses.
    waitpid(writer, &status, 0);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
