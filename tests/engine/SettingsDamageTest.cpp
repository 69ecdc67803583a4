/*
 * Checks what the settings store does when its file is damaged or can't be written. The fixture
 * fills a file with 400 long rows, closes it and collects log lines, so each test starts from a
 * sound file on disk. One test puts damaged bytes in its place and expects a copy kept aside, a
 * fresh file and as many rows as could be read. The other makes writing or opening impossible and
 * expects a store in memory that leaves the disk untouched.
 */
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

using engine::PlayerPrefs;

namespace {

constexpr int kRows = 400;

// Adding 1000 gives all keys the same length, from "key1000" to "key1399".
std::string Key(int i) {
    return "key" + std::to_string(1000 + i);
}
// Long enough that the rows fill many pages of the file.
std::string Value(int i) {
    // Row 27 holds 100 times 'b' followed by "27", so no two rows share a value and a mixed-up row
    // is noticed.
    return std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i);
}

// Gives an empty string for a missing or empty file, as no characters are inserted then.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // Truncating keeps no tail of a longer old file. The temporary stream closes at the end of the
    // statement, so the bytes are written before the store is opened next.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-damage-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "settings.sqlite";
        engine::Debug::SetEcho(false);
        engine::Debug::SetSink([this](std::string_view line) { log_.emplace_back(line); });
        PlayerPrefs::Open(file_);
        {
            // One batch commits all 402 writes together instead of one at a time.
            PlayerPrefs::Batch batch;
            for (int i = 0; i < kRows; ++i)
                PlayerPrefs::SetString(Key(i), Value(i));
            PlayerPrefs::SetInt("count", kRows);
            PlayerPrefs::SetFloat("ratio", 0.25f);
        }
        PlayerPrefs::Close(); // the journal is folded into the file
    }
    void TearDown() override {
        // Closed while the sink is still set, so messages from closing stay in log_. The sink
        // captures this and must be gone before the fixture is destroyed.
        PlayerPrefs::Close();
        engine::Debug::SetSink({});
        engine::Debug::SetEcho(true);
        std::filesystem::remove_all(folder_);
    }
    // Skips the -wal and -shm files that SQLite may put beside a copy, so one damaged file counts
    // as one.
    std::vector<std::filesystem::path> DamagedCopies() const {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with("settings.sqlite.damaged-") &&
                !entry.path().string().ends_with("-wal") &&
                !entry.path().string().ends_with("-shm"))
                copies.push_back(entry.path());
        return copies;
    }
    // How many of the written rows read back exactly; a row that reads back otherwise fails.
    int IntactRows() const {
        int intact = 0;
        for (int i = 0; i < kRows; ++i) {
            // A missing row is no failure here; the caller judges the count.
            if (!PlayerPrefs::HasKey(Key(i))) continue;
            EXPECT_EQ(PlayerPrefs::GetString(Key(i)), Value(i));
            ++intact;
        }
        return intact;
    }
    bool LogContains(std::string_view text) const {
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::vector<std::string> log_;
};

TEST_F(SettingsDamageTest, ADamagedFileIsKeptAsideAndWhatCanBeReadGoesOnInAFreshOne) {
    const std::string sound = ReadFile(file_);
    constexpr std::size_t kPage = 4096;
    // Over 32768 bytes, so that a cut or an overwritten page in the middle leaves other pages with
    // rows.
    ASSERT_GT(sound.size(), 8 * kPage);
    struct Case {
        const char* name;
        std::function<std::string()> damage;
        int fewestRows; // of kRows
        int mostRows;
    };
    // The row limits say how much must survive and that something must be lost. The truncated case
    // keeps half the pages and 100 bytes of the next: 15 pages, 61440 bytes, become 7 * 4096 + 100
    // = 28772.
    const Case cases[] = {
        {"random bytes",
         [] {
             // A fixed seed gives the same bytes on each run.
             std::mt19937 random(7);
             std::string bytes(20000, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             return bytes;
         },
         0, 0},
        {"truncated", [&] { return sound.substr(0, sound.size() / 2 / kPage * kPage + 100); }, 1,
         kRows - 1},
        {"a page overwritten",
         [&] {
             // Overwrites one whole page in the middle, for 15 pages number 7 counted from 0, with
             // a pattern that is no valid page.
             std::string bytes = sound;
             const std::size_t page = bytes.size() / kPage / 2;
             for (std::size_t i = page * kPage; i < (page + 1) * kPage; ++i)
                 bytes[i] = static_cast<char>(i * 7);
             return bytes;
         },
         kRows / 2, kRows - 1},
        {"another table layout",
         [&] {
             // Renames a column in the table definition stored in the file. Both words have four
             // letters, so no offset moves and the file stays readable as a database. If the text
             // isn't found, the empty result fails the check in the loop.
             std::string bytes = sound;
             const auto column = bytes.find("type INTEGER");
             return column == std::string::npos ? std::string() : bytes.replace(column, 4, "kind");
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies of the previous case would break the count of exactly one.
        for (const auto& copy : DamagedCopies())
            std::filesystem::remove(copy);
        log_.clear();
        const std::string damaged = c.damage();
        ASSERT_FALSE(damaged.empty());
        WriteFile(file_, damaged);
        PlayerPrefs::Open(file_);
        EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Recovered);
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(PlayerPrefs::damagedCopy(), copies[0]);
        EXPECT_EQ(ReadFile(copies[0]), damaged); // kept as it was
        EXPECT_TRUE(LogContains("it is kept as " + copies[0].string()));
        const int intact = IntactRows();
        EXPECT_GE(intact, c.fewestRows);
        EXPECT_LE(intact, c.mostRows);

        // The fresh file must work like any other: it takes a write, opens next time without
        // another recovery and still holds the same rows.
        PlayerPrefs::SetInt("after", 1);
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
        EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Opened);
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
        EXPECT_EQ(IntactRows(), intact);
        // The sound bytes go back only after the store has let go of the file.
        PlayerPrefs::Close();
        WriteFile(file_, sound);
    }
}

TEST_F(SettingsDamageTest, AStoreThatCannotBeWrittenLivesInMemoryAndIsTriedAgainNextTime) {
    const std::string sound = ReadFile(file_);
    {
        // Files may not grow: the disk looks full.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Exceeding the limit raises SIGXFSZ, which by default ends the process; when ignored, the
        // write fails with an error instead.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = old;
        // Only the soft limit is lowered, so the process may raise it again.
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
        PlayerPrefs::Open(file_);
        // Kept for a check after the limit is restored, since a failure message might itself have
        // to be written to a file.
        const PlayerPrefs::OpenState state = PlayerPrefs::openState();
        PlayerPrefs::SetInt("lost", 1);
        PlayerPrefs::Close();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_EQ(state, PlayerPrefs::OpenState::InMemory);
    }
    EXPECT_TRUE(LogContains("settings are kept in memory for this run only"));
    EXPECT_EQ(ReadFile(file_), sound);
    // A file that can't be written is not taken for a damaged one: no copy is made.
    EXPECT_TRUE(DamagedCopies().empty());

    // A folder where the file should be cannot be opened either, and is left alone.
    const auto folder = folder_ / "taken.sqlite";
    std::filesystem::create_directories(folder);
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::InMemory);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    PlayerPrefs::Close();

    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::openState(), PlayerPrefs::OpenState::Opened);
    // The same file opens normally with all its rows once writing works, and "lost" went with the
    // memory store.
    EXPECT_EQ(IntactRows(), kRows);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

} // namespace
