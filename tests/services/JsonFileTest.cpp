/*
 * Checks that WriteJsonObject either replaces a file whole or keeps what was there, leaves no .tmp
 * file behind, and names the failed step in the log. A file size limit forces the write to fail,
 * and a folder with contents under the target name forces the rename to fail.
 */
#include "platform/sdk/JsonFile.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

using testing_support::Harness;
using testing_support::TempDir;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files of this process may grow to `bytes` only while it lives: the disk looks full.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit fail
        // with an error that the code under test can handle.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered, so the destructor may raise it again without special
        // rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler comes back, so no write can meet the limit
    // while the default action is in force.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST(JsonFileTest, AFailedWriteKeepsTheOldFileAndIsLogged) {
    Harness h{Harness::EngineOnly()};
    TempDir dir;
    const auto file = dir.path() / "store.json";
    ASSERT_TRUE(engine::WriteJsonObject(file, {{"score", 7}}));
    const std::string before = ReadFile(file);
    EXPECT_EQ(engine::ReadJsonObject(file), nlohmann::json({{"score", 7}}));

    const nlohmann::json large = {{"board", std::string(4096, 'x')}};
    {
        // The text alone has 4096 characters, so 64 bytes cannot hold it. The limit ends with this
        // block, before the later writes.
        FullDisk full(64);
        EXPECT_FALSE(engine::WriteJsonObject(file, large));
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_TRUE(h.LogContains("cannot save " + file.string() + " (write)"));

    // The rename fails when the name is taken by a folder that holds something.
    const auto folder = dir.path() / "taken.json";
    std::filesystem::create_directories(folder / "inside");
    EXPECT_FALSE(engine::WriteJsonObject(folder, large));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.string() + ".tmp"));
    EXPECT_TRUE(h.LogContains("(rename)"));

    EXPECT_TRUE(engine::WriteJsonObject(file, large));
    EXPECT_EQ(engine::ReadJsonObject(file), large);
}

} // namespace
