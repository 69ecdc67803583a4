/*
 * Checks how the configuration reads an INI file, converts values and reports bad input. Its
 * values are shared by the whole process and stored under "section.key", so the fixture clears
 * them before and after each test. It also turns off the log echo and collects the log lines,
 * which lets tests check both that a problem is reported and that the text of a setting doesn't
 * appear in the report.
 */
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using engine::Config;

namespace {

class ConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-config-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        Config::Clear();
        engine::Debug::SetEcho(false);
        // The line arrives as a view, so it is copied to outlive the call.
        engine::Debug::SetSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        engine::Debug::SetSink({});
        engine::Debug::SetEcho(true);
        Config::Clear();
        std::filesystem::remove_all(folder_);
    }
    // Binary mode keeps the carriage returns and the byte order mark exactly as the test wrote
    // them. Each call replaces the previous file.
    std::filesystem::path Write(const std::string& text) {
        const auto path = folder_ / "quillfang.ini";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    bool LogMentions(std::string_view text) const {
        for (const auto& line : log_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path folder_;
    std::vector<std::string> log_;
};

TEST_F(ConfigTest, ReadsSectionsKeysAndCommentsWithWhitespaceTrimmed) {
    // The first line begins with a UTF-8 byte order mark. If it weren't skipped, the line wouldn't
    // start with # and would be logged as bad, which the empty log at the end rules out.
    ASSERT_TRUE(Config::Load(Write("\xEF\xBB\xBF# comment\r\n"
                                   "; another comment\n"
                                   "top = level\n"
                                   "\n"
                                   "[settings]\n"
                                   "  private_key =   two words  \r\n"
                                   "key0=a=b#c;d\n"
                                   "empty =\n"
                                   "[ server ]\n"
                                   "port = 5055\n")));
    EXPECT_EQ(Config::Get("top", "-"), "level");
    EXPECT_EQ(Config::Get("settings.private_key", "-"), "two words");
    // Only the first equals sign splits the line, and # or ; starts a comment only at the
    // beginning of a line, so the value keeps all three characters.
    EXPECT_EQ(Config::Get("settings.key0", "-"), "a=b#c;d");
    EXPECT_EQ(Config::Get("settings.empty", "-"), "");
    EXPECT_EQ(Config::GetInt("server.port", 0), 5055);
    // A key inside a section can't be found by its bare name, while one above the first section
    // has no prefix.
    EXPECT_EQ(Config::Get("port", "unset"), "unset");
    EXPECT_TRUE(log_.empty());
}

TEST_F(ConfigTest, MissingFileLeavesTheDefaults) {
    EXPECT_FALSE(Config::Load(folder_ / "absent.ini"));
    EXPECT_EQ(Config::Get("settings.private_key", "built-in"), "built-in");
    // A missing file is normal and stays silent, unlike the unsuitable files in the next test,
    // whose path is logged.
    EXPECT_TRUE(log_.empty());
}

TEST_F(ConfigTest, OnlyRegularFilesUpToTheCapAreRead) {
    const std::filesystem::path tooLarge = folder_ / "large.ini";
    std::ofstream(tooLarge, std::ios::binary) << "a = 1\n"
                                              << std::string(Config::kMaxFileBytes, '#');
    // A device that never ends, a folder, and a file 6 bytes over the cap, since "a = 1" and its
    // line break come on top of a full cap of filler.
    for (const std::filesystem::path& path :
         {std::filesystem::path("/dev/zero"), folder_, tooLarge}) {
        SCOPED_TRACE(path.string());
        log_.clear();
        EXPECT_FALSE(Config::Load(path));
        EXPECT_TRUE(LogMentions(path.string()));
    }
    EXPECT_EQ(Config::Get("a", "none"), "none");
    // Now 6 + (cap - 6) bytes, exactly the cap, which is still accepted. The filler is one long
    // comment line.
    std::ofstream(tooLarge, std::ios::binary | std::ios::trunc)
        << "a = 1\n"
        << std::string(Config::kMaxFileBytes - 6, '#');
    EXPECT_TRUE(Config::Load(tooLarge));
    EXPECT_EQ(Config::Get("a", "none"), "1");
}

TEST_F(ConfigTest, BadLinesAreLoggedByNumberWithoutTheirText) {
    ASSERT_TRUE(Config::Load(Write("[settings]\n"
                                   "key0 = good\n"
                                   "[unclosed-secret\n"
                                   "no equals sign hunter2\n"
                                   "= orphan-secret\n"
                                   "[]\n"
                                   "key1 = also good\n")));
    EXPECT_EQ(Config::Get("settings.key0", "-"), "good");
    // The broken section headers before this key don't change the current section, so it still
    // belongs to settings.
    EXPECT_EQ(Config::Get("settings.key1", "-"), "also good");
    for (const int line : {3, 4, 5, 6}) {
        EXPECT_TRUE(LogMentions(":" + std::to_string(line) + ": ")) << "line " << line;
    }
    EXPECT_FALSE(LogMentions(":2: "));
    EXPECT_FALSE(LogMentions(":7: "));
    // A malformed line may hold a password, so the log gives its number and never its text.
    EXPECT_FALSE(LogMentions("secret"));
    EXPECT_FALSE(LogMentions("hunter2"));
}

TEST_F(ConfigTest, TypedReadsParseLocaleFreeAndFallBackOnOtherText) {
    struct Case {
        std::string value;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // A result of -1 means that the text was refused and the fallback returned. The whole text
    // must fit the type: 12abc isn't read as 12, nor 0.25 as the integer 0. Words for true are
    // accepted in any of the letter cases shown.
    const std::vector<Case> cases = {
        {"42", 42, 42.0f, false},    {"-7", -7, -7.0f, false},    {"0.25", -1, 0.25f, false},
        {"1e3", -1, 1000.0f, false}, {"true", -1, -1.0f, true},   {"Yes", -1, -1.0f, true},
        {"ON", -1, -1.0f, true},     {"1", 1, 1.0f, true},        {"off", -1, -1.0f, false},
        {"0", 0, 0.0f, false},       {"12abc", -1, -1.0f, false}, {"0,5", -1, -1.0f, false},
        {"", -1, -1.0f, false},
    };
    for (const auto& c : cases) {
        Config::Set("test.value", c.value);
        EXPECT_EQ(Config::GetInt("test.value", -1), c.asInt) << '"' << c.value << '"';
        EXPECT_EQ(Config::GetFloat("test.value", -1.0f), c.asFloat) << '"' << c.value << '"';
        EXPECT_EQ(Config::GetBool("test.value", false), c.asBool) << '"' << c.value << '"';
    }
    Config::Set("test.value", "maybe-secret");
    // The fallback is true here because a false result couldn't be told from a value read as
    // false. The log names the key but not its value.
    EXPECT_TRUE(Config::GetBool("test.value", true));
    EXPECT_TRUE(LogMentions("test.value"));
    EXPECT_FALSE(LogMentions("maybe-secret"));
    EXPECT_EQ(Config::GetInt("test.absent", 3), 3);
}

TEST_F(ConfigTest, LaterValuesWinAndClearForgetsThem) {
    // Within a file the later line wins, a Set then replaces the loaded value, and Clear removes
    // both, so the fallback returns.
    ASSERT_TRUE(Config::Load(Write("[a]\nx = 1\nx = 2\n")));
    EXPECT_EQ(Config::Get("a.x", "-"), "2");
    Config::Set("a.x", "3");
    EXPECT_EQ(Config::Get("a.x", "-"), "3");
    Config::Clear();
    EXPECT_EQ(Config::Get("a.x", "-"), "-");
}

} // namespace
