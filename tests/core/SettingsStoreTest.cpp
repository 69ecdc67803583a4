/*
 * Pins down how SettingsStore signs a value and what a read returns when the signature does not
 * fit. A write stores the value together with two companion entries, a digest under
 * "_encryption_check" and the index of a list text under "_used_key"; a read recomputes the digest
 * and falls back to the default on a mismatch. The tests write through SettingsStore, then inspect
 * or alter the entries through PlayerPrefs. The index comes from engine::Random and the texts from
 * engine::Config, so the fixture resets both before each test.
 */
#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

// The digests written out in StoredDigestIsTheMd5OfTypeWordTextsAndValue depend on this text and
// the list texts below; changing one means computing them again.
constexpr const char* kTestPrivateKey = "PrivateKeyForTests20";
constexpr std::array<const char*, 3> kTestListKeys = {"ListKey0", "ListKey1", "ListKey2"};

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-settings-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "prefs.db";
        PlayerPrefs::Open(file_);
        engine::Config::Clear();
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::Config::Clear();
        std::filesystem::remove_all(folder_);
    }
    // Lets a test check what reached the file, through a newly opened store.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }
    static void UseTestDigestTexts() {
        engine::Config::Set("settings.private_key", kTestPrivateKey);
        for (std::size_t i = 0; i < kTestListKeys.size(); ++i) {
            engine::Config::Set("settings.key" + std::to_string(i), kTestListKeys[i]);
        }
    }
    // A seed after which the next write draws list index `index`.
    static std::uint64_t SeedDrawing(int index) {
        // Trying a seed uses up its draw, so a caller must pass the returned seed to InitState
        // again before writing. The index must be 0, 1 or 2, since the loop ends only on a match.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 3) == index) return seed;
        }
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(SettingsStoreTest, Md5GivesLowerCaseHexOfTheUtf8Bytes) {
    // The last input is one character but two bytes in UTF-8, C3 A9, so it shows that bytes are
    // hashed. The empty string has a digest like any other input.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"é", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(SettingsStore::Md5(text), digest) << '"' << text << '"';
    }
}

TEST_F(SettingsStoreTest, CoinCountIsZeroOnAFreshInstallThenWhatWasSet) {
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 0);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 0);
    // The two reads above returned defaults and must not have created the entry.
    EXPECT_FALSE(SettingsStore::HasKey("CoinCount"));
    SettingsStore::SetInt("CoinCount", 500);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 500);
}

TEST_F(SettingsStoreTest, ValuesReadBackAfterReopen) {
    const std::vector<int> ints = {
        0, 1, -1, 500, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Includes values that are hard to sign or compare: negative zero, a number whose scaled form
    // overflows float, and NaN.
    const std::vector<float> floats = {
        21600.0f, 1.2345f, -3.75f,  0.0f,
        -0.0f,    1e-7f,   3.4e38f, std::numeric_limits<float>::quiet_NaN()};
    const std::vector<std::string> strings = {"", "Standard", "Ünïcødé 🏹", "2024,3,7,9,5,0"};
    for (std::size_t i = 0; i < ints.size(); ++i)
        SettingsStore::SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        SettingsStore::SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        SettingsStore::SetString("s" + std::to_string(i), strings[i]);
    Reopen();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // The default 12345 is not among the values, so a failed read cannot pass for a good one.
        EXPECT_EQ(SettingsStore::GetInt("i" + std::to_string(i), 12345), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float read = SettingsStore::GetFloat("f" + std::to_string(i), 99.0f);
        // Compares bits because == would reject a correct NaN and would accept 0.0 in place of
        // -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]))
            << "value " << floats[i];
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(SettingsStore::GetString("s" + std::to_string(i), "default"), strings[i]);
    }
}

TEST_F(SettingsStoreTest, TamperedEntriesReadAsTheDefaultUntilTheNextWrite) {
    struct Tamper {
        const char* what;
        std::function<void()> apply;
    };
    // Each entry spoils one part of a valid CoinCount of 500: the value, its type, the digest or
    // the index.
    const std::vector<Tamper> tampers = {
        {"value edited", [] { PlayerPrefs::SetInt("CoinCount", 99999); }},
        {"value stored as a string", [] { PlayerPrefs::SetString("CoinCount", "500"); }},
        {"digest removed", [] { PlayerPrefs::DeleteKey("CoinCount_encryption_check"); }},
        {"digest edited",
         [] { PlayerPrefs::SetString("CoinCount_encryption_check", SettingsStore::Md5("x")); }},
        {"digest stored as an int", [] { PlayerPrefs::SetInt("CoinCount_encryption_check", 0); }},
        {"index moved",
         [] {
             const int index = PlayerPrefs::GetInt("CoinCount_used_key");
             // Stays within the list, for example 2 becomes 0, so the read fails because another
             // text enters the digest and not because the index is out of range.
             PlayerPrefs::SetInt("CoinCount_used_key", (index + 1) % 3);
         }},
        {"companions of another value",
         [] {
             // Copies a digest and index that belong together but were made for 123. They do not
             // fit the 500 under CoinCount, so a matching pair of companions is not enough.
             SettingsStore::SetInt("Other", 123);
             PlayerPrefs::SetString("CoinCount_encryption_check",
                                    PlayerPrefs::GetString("Other_encryption_check"));
             PlayerPrefs::SetInt("CoinCount_used_key", PlayerPrefs::GetInt("Other_used_key"));
         }},
    };
    for (const auto& tamper : tampers) {
        // Writes a complete valid entry again, so no change carries over from the previous round.
        SettingsStore::SetInt("CoinCount", 500);
        tamper.apply();
        EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 0) << tamper.what;
        // HasKey reports that the entry exists, whether or not its digest passes.
        EXPECT_TRUE(SettingsStore::HasKey("CoinCount")) << tamper.what;
        SettingsStore::SetInt("CoinCount", 700);
        EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 700) << tamper.what;
    }
}

TEST_F(SettingsStoreTest, FloatsAgreeingToThreeDecimalsShareADigest) {
    // The digest covers the floor of the value times 1000. 1.2341 and 1.2349 both give 1234, so
    // the edited value passes and is returned as stored; 1.2351 gives 1235 and fails.
    SettingsStore::SetFloat("Timer", 1.2341f);
    PlayerPrefs::SetFloat("Timer", 1.2349f);
    EXPECT_EQ(SettingsStore::GetFloat("Timer", -1.0f), 1.2349f);
    PlayerPrefs::SetFloat("Timer", 1.2351f);
    EXPECT_EQ(SettingsStore::GetFloat("Timer", -1.0f), -1.0f);
}

TEST_F(SettingsStoreTest, FloatDigestTextIsTheScaledFloorInGeneralFormat) {
    // The value is multiplied by 1000, rounded down and printed with at most seven significant
    // digits. Rounding goes towards negative infinity: -1.2345 becomes -1234.5, then -1235, and
    // -0.0001 becomes -1. 9999.999 still prints as 9999999, while 10000 needs eight digits and
    // turns into 1E+07. 3.4e38 exceeds the float range once scaled, hence INF.
    const std::vector<std::pair<float, std::string>> cases = {
        {21600.0f, "2.16E+07"},
        {-21600.0f, "-2.16E+07"},
        {1.2345f, "1234"},
        {-1.2345f, "-1235"},
        {0.0f, "0"},
        {0.0005f, "0"},
        {-0.0001f, "-1"},
        {9999.999f, "9999999"},
        {10000.0f, "1E+07"},
        {123456.7f, "1.234567E+08"},
        {99999.99f, "9.999999E+07"},
        {1e30f, "1E+33"},
        {3.4e38f, "INF"},
    };
    for (const auto& [value, text] : cases) {
        SettingsStore::SetFloat("Value", value);
        // Passes the expected text straight to the check, so a wrong format fails here even if
        // writing and reading agreed with each other.
        EXPECT_TRUE(SettingsStore::CheckEncryption("Value", "float", text))
            << value << " -> " << text;
    }
}

TEST_F(SettingsStoreTest, ReadWithAnotherTypeGivesTheDefault) {
    SettingsStore::SetInt("Count", 5);
    EXPECT_EQ(SettingsStore::GetString("Count", "none"), "none");
    EXPECT_EQ(SettingsStore::GetString("Count"), "");
    EXPECT_EQ(SettingsStore::GetFloat("Count", -1.0f), -1.0f);
    // Zero is tried apart because an int 0 and a float 0.0 have the same bits; the stored type
    // must still decide.
    SettingsStore::SetInt("Zero", 0);
    EXPECT_EQ(SettingsStore::GetFloat("Zero", -1.0f), -1.0f);
    // The text "5" is not converted to a number.
    SettingsStore::SetString("Name", "5");
    EXPECT_EQ(SettingsStore::GetInt("Name", -1), -1);
    SettingsStore::SetFloat("Level", 5.0f);
    EXPECT_EQ(SettingsStore::GetInt("Level", -1), -1);
}

TEST_F(SettingsStoreTest, StoredDigestIsTheMd5OfTypeWordTextsAndValue) {
    UseTestDigestTexts();
    // md5 of "int_PrivateKeyForTests20_ListKey<i>_500" and of the same with "float" and "2.16E+07".
    const std::array<const char*, 3> intDigests = {"bb86e2ce58f05e8a31977960f5fd1045",
                                                   "c232bdf337380982b77b6b6c8099e13b",
                                                   "7284dc8ee637715b097debf5f84087fb"};
    const std::array<const char*, 3> floatDigests = {"064cff70b651d08d3492210d071f10bc",
                                                     "dd7712b8ecfd4ee475d0da11bb3f6dc6",
                                                     "812e99a3dc7d9a4370ab86ab49959bb6"};
    for (int index = 0; index < 3; ++index) {
        // SeedDrawing has already used the draw it looked for, so the generator is set back for
        // the write to draw that index.
        engine::Random::InitState(SeedDrawing(index));
        SettingsStore::SetInt("CoinCount", 500);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount_used_key", -1), index);
        EXPECT_EQ(PlayerPrefs::GetString("CoinCount_encryption_check"), intDigests[index]);
        // The int write took its own draw, so the seed is set again to give the float the same
        // index.
        engine::Random::InitState(SeedDrawing(index));
        SettingsStore::SetFloat("TownTimer", 21600.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("TownTimer_used_key", -1), index);
        EXPECT_EQ(PlayerPrefs::GetString("TownTimer_encryption_check"), floatDigests[index]);
    }
    Reopen();
    // The last round left index 2 in the file, and the value must verify from the stored
    // companions alone.
    EXPECT_EQ(SettingsStore::GetFloat("TownTimer", 0.0f), 21600.0f);
}

TEST_F(SettingsStoreTest, UsedKeyOutsideTheListFailsTheCheck) {
    for (const int index :
         {3, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SettingsStore::SetInt("CoinCount", 500);
        PlayerPrefs::SetInt("CoinCount_used_key", index);
        // Value, type word and text are all correct, so the index alone makes the check fail.
        EXPECT_FALSE(SettingsStore::CheckEncryption("CoinCount", "int", "500")) << index;
        EXPECT_EQ(SettingsStore::GetInt("CoinCount", -7), -7) << index;
    }
}

TEST_F(SettingsStoreTest, RewritingTheSameValueMayChangeItsDigestAndStillReads) {
    engine::Random::InitState(SeedDrawing(0));
    SettingsStore::SetInt("CoinCount", 500);
    const std::string first = PlayerPrefs::GetString("CoinCount_encryption_check");
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 500);
    // The same 500 is now signed with list text 2 instead of 0, so the digest differs while both
    // entries read back.
    engine::Random::InitState(SeedDrawing(2));
    SettingsStore::SetInt("CoinCount", 500);
    EXPECT_NE(PlayerPrefs::GetString("CoinCount_encryption_check"), first);
    EXPECT_EQ(SettingsStore::GetInt("CoinCount"), 500);
}

// If only the value rolled back, 500 would stand beside the digest made for 900 and the read would
// give 0. Getting 500 shows that all the entries returned to their former state.
TEST_F(SettingsStoreTest, ValueAndCompanionsRollBackTogether) {
    SettingsStore::SetInt("CoinCount", 500);
    EXPECT_THROW(
        {
            PlayerPrefs::Batch purchase;
            SettingsStore::SetInt("CoinCount", 900);
            throw std::runtime_error("purchase failed");
        },
        std::runtime_error);
    // Reopened so that the result comes from the file after the batch is gone.
    Reopen();
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 500);
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesTheValueAndBothCompanions) {
    SettingsStore::SetString("MultiPlayerName", "Robin");
    SettingsStore::DeleteKey("MultiPlayerName");
    // Asks PlayerPrefs for each entry, since a read through SettingsStore would also give the
    // default if a companion were left behind.
    for (const char* key :
         {"MultiPlayerName", "MultiPlayerName_encryption_check", "MultiPlayerName_used_key"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(SettingsStore::GetString("MultiPlayerName", "none"), "none");
}

TEST_F(SettingsStoreTest, ConfiguredDigestTextsSignTheValues) {
    UseTestDigestTexts();
    SettingsStore::SetInt("CoinCount", 500);
    // Only the configuration changes from here on, not the stored entry. The read fails under
    // other texts and passes once they are back, so a failed read must neither alter the entry nor
    // be remembered after the texts change.
    engine::Config::Clear();
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 0)
        << "built-in texts differ from the test texts";
    UseTestDigestTexts();
    EXPECT_EQ(SettingsStore::GetInt("CoinCount", 0), 500);
}

TEST_F(SettingsStoreTest, DigestTextOfTheWrongLengthIsReportedByNameAndReplaced) {
    std::vector<std::string> log;
    engine::Debug::SetEcho(false);
    // The sink refers to the local vector, so it is removed below before any assertion can leave
    // the test.
    engine::Debug::SetSink([&](std::string_view line) { log.emplace_back(line); });
    // This text has 16 characters, where the private key texts these tests expect to be accepted
    // have 20.
    engine::Config::Set("settings.private_key", "too-short-secret");
    SettingsStore::SetInt("CoinCount", 500);
    // With the setting gone, the read uses the built-in text; it can return 500 only if the write
    // used that text too.
    engine::Config::Clear();
    const int read = SettingsStore::GetInt("CoinCount", 0);
    engine::Debug::SetSink({});
    engine::Debug::SetEcho(true);
    EXPECT_EQ(read, 500) << "the built-in text was used for the write";
    ASSERT_FALSE(log.empty());
    // Each line must name the setting so the problem can be found, without revealing its text.
    for (const auto& line : log) {
        EXPECT_NE(line.find("settings.private_key"), std::string::npos) << line;
        EXPECT_EQ(line.find("too-short-secret"), std::string::npos) << line;
    }
}

} // namespace
