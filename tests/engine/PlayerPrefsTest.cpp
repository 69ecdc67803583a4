/*
 * Runs the settings store through its static calls against a real file in a temporary folder that
 * each test gets for itself. The fixture opens the store before a test, then closes it and deletes
 * the folder afterwards. Tests write values, often close and reopen the store so that reads must
 * come from the file, and read with a default that differs from what was stored, so a lost entry
 * shows. The later tests follow Batch objects through normal end, exception, nesting, sudden
 * process exit and a second thread. The last one uses the store with no file open.
 */
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Log.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // Two random numbers in the folder name keep test processes that run at the same time from
    // sharing a file.
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-prefs-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "prefs.db";
        PlayerPrefs::Open(file_);
    }
    void TearDown() override {
        // The store is closed first, so the folder is not deleted under an open file.
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }
    // Reads after this call can only find what reached the file, not what the earlier open store
    // held in memory.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

using PlayerPrefsDeathTest = PlayerPrefsTest;

// The numeric values 0, 1 and 2 become part of the keys and failure messages in the type test.
enum class Kind { Int, Float, String };

// Writes one fixed value per kind. ReadsStored compares with the same constants, so both functions
// must change together. 4.25 has an exact binary form, which makes the comparison with == sound.
void StoreAs(Kind kind, const std::string& key) {
    switch (kind) {
    case Kind::Int:
        PlayerPrefs::SetInt(key, 42);
        break;
    case Kind::Float:
        PlayerPrefs::SetFloat(key, 4.25f);
        break;
    case Kind::String:
        PlayerPrefs::SetString(key, "bow");
        break;
    }
}

// Whether the read of kind finds the value StoreAs wrote (true) or the default (false).
bool ReadsStored(Kind kind, const std::string& key) {
    // Each default differs from the value StoreAs writes for that kind, so a fallback can't be
    // mistaken for a hit.
    switch (kind) {
    case Kind::Int:
        return PlayerPrefs::GetInt(key, -1) == 42;
    case Kind::Float:
        return PlayerPrefs::GetFloat(key, -1.0f) == 4.25f;
    case Kind::String:
        return PlayerPrefs::GetString(key, "none") == "bow";
    }
    // Reached only if kind holds none of the three enumerators.
    return false;
}

TEST_F(PlayerPrefsTest, AbsentKeysReadAsTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    // Checked after the reads, so it also shows that reading with a default does not store that
    // default.
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

// Tries all nine pairs of stored and read kind. A read of the wrong kind must give the default,
// with no conversion, while HasKey ignores the kind.
TEST_F(PlayerPrefsTest, ReadsFindOnlyTheTypeThatWasStored) {
    const std::vector<Kind> kinds = {Kind::Int, Kind::Float, Kind::String};
    for (const Kind stored : kinds) {
        for (const Kind read : kinds) {
            // Each pair gets its own key, so no write replaces another: an Int read as a Float
            // uses "key01".
            const std::string key = "key" + std::to_string(static_cast<int>(stored)) +
                                    std::to_string(static_cast<int>(read));
            StoreAs(stored, key);
            EXPECT_EQ(ReadsStored(read, key), stored == read)
                << "stored kind " << static_cast<int>(stored) << ", read kind "
                << static_cast<int>(read);
            EXPECT_TRUE(PlayerPrefs::HasKey(key));
        }
    }
}

TEST_F(PlayerPrefsTest, WritingAnotherTypeReplacesTheValue) {
    PlayerPrefs::SetInt("slot", 3);
    PlayerPrefs::SetString("slot", "three");
    // The key holds one value in total, not one per type: after the string is written, the int
    // read falls back to -1.
    EXPECT_EQ(PlayerPrefs::GetInt("slot", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("slot"), "three");
}

TEST_F(PlayerPrefsTest, IntsKeepTheirFullRangeAcrossReopen) {
    const std::vector<int> values = {
        0, 1, -1, 500, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (std::size_t i = 0; i < values.size(); ++i) {
        PlayerPrefs::SetInt("int" + std::to_string(i), values[i]);
    }
    Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 12345 is not among the values, so an entry that was lost or cut to a smaller range can't
        // pass.
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 12345), values[i]);
    }
}

// Covers signed zero, the smallest denormal, both infinities and NaN, which a detour through
// decimal text or a database number could change.
TEST_F(PlayerPrefsTest, FloatsComeBackBitForBitAcrossReopen) {
    const std::vector<float> values = {21600.0f,
                                       1.2341f,
                                       0.1f,
                                       -3.75f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < values.size(); ++i) {
        PlayerPrefs::SetFloat("float" + std::to_string(i), values[i]);
    }
    Reopen();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float read = PlayerPrefs::GetFloat("float" + std::to_string(i), 99.0f);
        // Compares bits because == would accept 0.0f for -0.0f and would reject NaN even when it
        // came back unchanged.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
}

// Keys get the same treatment as values: quotes and SQL comment marks in either must be stored as
// plain text.
TEST_F(PlayerPrefsTest, StringsAndKeysKeepArbitraryUtf8AcrossReopen) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"empty", ""},
        {"name", "Standard"},
        {"accents", "Ünïcødé çà"},
        {"scripts", "日本語 العربية ไทย"},
        {"emoji", "🏹🎯"},
        {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"long", std::string(100000, 'x')},
        {"ключ", "value under a Cyrillic key"},
        {"it's'; --", "value under a key with quotes"},
    };
    for (const auto& [key, value] : entries)
        PlayerPrefs::SetString(key, value);
    Reopen();
    for (const auto& [key, value] : entries) {
        // The default "absent" tells a stored empty string from a missing entry.
        EXPECT_EQ(PlayerPrefs::GetString(key, "absent"), value) << "key " << key;
    }
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllRemoveEntries) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // Deleting a key that was never stored must pass quietly.
    PlayerPrefs::DeleteKey("never-stored");
    PlayerPrefs::DeleteAll();
    // The reopen shows that DeleteAll reached the file and did not just clear the open store.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, BatchCommitsAllItsWritesWhenItEnds) {
    {
        // The inner scope ends the batch before Reopen; closing the store with the batch still
        // open would test something else.
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("coins", 50);
        PlayerPrefs::SetString("coins_check", "digest");
        PlayerPrefs::DeleteKey("old");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50) << "the batch sees its own writes";
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
    EXPECT_EQ(PlayerPrefs::GetString("coins_check"), "digest");
}

// The exception destroys the batch while the stack unwinds, and that must undo both the changed
// key and the new one. The checks run before and after a reopen, so neither the open store nor the
// file may keep the writes.
TEST_F(PlayerPrefsTest, BatchEndingInAnExceptionRollsBack) {
    PlayerPrefs::SetInt("coins", 100);
    EXPECT_THROW(
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("coins", 50);
            PlayerPrefs::SetInt("gems", 3);
            throw std::runtime_error("failed mid-purchase");
        },
        std::runtime_error);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("gems"));
}

// Only the batch that the exception leaves is undone. The exception is caught inside the outer
// scope, so outer ends normally and commits 1, 3 and 4 without the inner 2.
TEST_F(PlayerPrefsTest, InnerBatchUnwoundInsideOuterRollsBackOnlyItsPart) {
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("before", 1);
        try {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("inner", 2);
            throw std::runtime_error("inner failed");
        } catch (const std::runtime_error&) {
        }
        {
            // A nested batch that ends normally after a failed one; its write must still be
            // committed with the outer batch.
            PlayerPrefs::Batch joined;
            PlayerPrefs::SetInt("joined", 3);
        }
        PlayerPrefs::SetInt("after", 4);
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("inner"));
    EXPECT_EQ(PlayerPrefs::GetInt("joined"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 4);
}

TEST_F(PlayerPrefsDeathTest, CrashKeepsEveryCommittedBatchWholeAndNothingOfAnOpenOne) {
    // The statement below runs in a child process that opens the file itself, so this process must
    // not hold it open meanwhile.
    PlayerPrefs::Close();
    // std::_Exit skips destructors, so the batch named open never ends, as in a crash. The nested
    // innerEnded batch does end, but its write belongs to the open one and must vanish with it.
    // The coins and their check therefore stay a matching pair, 400 and "digest-400".
    EXPECT_EXIT(
        {
            PlayerPrefs::Open(file_);
            {
                PlayerPrefs::Batch committed;
                PlayerPrefs::SetInt("coins", 400);
                PlayerPrefs::SetString("coins_check", "digest-400");
            }
            PlayerPrefs::SetInt("plain", 9);
            PlayerPrefs::Batch open;
            PlayerPrefs::SetInt("coins", 0);
            {
                PlayerPrefs::Batch innerEnded;
                PlayerPrefs::SetString("coins_check", "digest-0");
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 400);
    EXPECT_EQ(PlayerPrefs::GetString("coins_check"), "digest-400");
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 9);
}

TEST_F(PlayerPrefsTest, OtherThreadsWriteOutsideABatchThatRollsBack) {
    // Declared outside the throwing block so that it can still be joined; destroying a joinable
    // std::thread ends the program.
    std::thread other;
    EXPECT_THROW(
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("mine", 1);
            other = std::thread([] { PlayerPrefs::SetInt("theirs", 2); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            throw std::runtime_error("rolled back");
        },
        std::runtime_error);
    // Joined before the reads, so the other thread's write is finished by then. Had it become part
    // of the batch, the rollback would have removed it.
    other.join();
    EXPECT_FALSE(PlayerPrefs::HasKey("mine"));
    EXPECT_EQ(PlayerPrefs::GetInt("theirs"), 2);
}

TEST_F(PlayerPrefsTest, WithoutAFileTheStoreLivesInMemoryAndSaysSoOnce) {
    PlayerPrefs::SetInt("on-disk", 1);
    PlayerPrefs::Close();
    std::vector<std::string> lines;
    engine::Debug::SetEcho(false);
    // The sink refers to the local vector, so it is removed before the ASSERT below, which can
    // leave the test early.
    engine::Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    PlayerPrefs::SetInt("in-memory", 5);
    const int read = PlayerPrefs::GetInt("in-memory");
    const bool sawFile = PlayerPrefs::HasKey("on-disk");
    engine::Debug::SetSink({});
    engine::Debug::SetEcho(true);
    EXPECT_EQ(read, 5);
    EXPECT_FALSE(sawFile);
    // One line for three calls made without a file: the message comes once, not with each use.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("on-disk"), 1);
    // Values from the time without a file are not carried into the file that is opened next.
    EXPECT_FALSE(PlayerPrefs::HasKey("in-memory"));
}

} // namespace
