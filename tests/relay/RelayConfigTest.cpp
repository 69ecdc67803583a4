#include "host/RelayConfig.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class RelayConfigTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("qf-relay-config-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text, fs::perms perms) {
        const fs::path file = dir / name;
        std::ofstream(file) << text;
        fs::permissions(file, perms);
        return file;
    }
    static std::string Error(const std::function<void()>& read) {
        try {
            read();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

constexpr auto kOwner = fs::perms::owner_read | fs::perms::owner_write;
constexpr auto kShared = kOwner | fs::perms::group_read | fs::perms::others_read;

TEST_F(RelayConfigTest, ReadsTheServicesSettingsAndTheKeyOnlyFromAPrivateFile) {
    const std::string text = "# the service\nBIND = 0.0.0.0\n\nPORT=7351\nKEY=0123456789abcdef=x\n";
    const auto config = relay::ReadRelayConfig(Write("private.conf", text, kOwner));
    EXPECT_EQ(config.bind, "0.0.0.0");
    EXPECT_EQ(config.port, 7351);
    EXPECT_EQ(config.key, "0123456789abcdef=x");

    const auto shared = Write("shared.conf", text, kShared);
    EXPECT_NE(Error([&] { relay::ReadRelayConfig(shared); }).find("others may read it"),
              std::string::npos);
    // Without a key the file may be read by all, as the installed one is.
    const auto open = relay::ReadRelayConfig(Write("open.conf", "BIND=127.0.0.1\nKEY=\n", kShared));
    EXPECT_TRUE(open.key.empty());
    EXPECT_FALSE(open.port);
}

TEST_F(RelayConfigTest, EachFaultNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"PORT=70000\n", "x:1: bad PORT"},
        {"\nPORT=7a\n", "x:2: bad PORT"},
        {"BIND\n", "x:1: not NAME=VALUE"},
        {"NAME=1\n", "x:1: bad NAME"},
        {"KEY=short\n", "the chat key in x is shorter than 16 characters"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Error([&] { relay::ParseRelayConfig(text, "x"); }), error);
    }
}

TEST_F(RelayConfigTest, AKeyFileIsItsFirstLineAndMustBePrivate) {
    EXPECT_EQ(relay::ReadKeyFile(Write("k", " 0123456789abcdef \nrest\n", kOwner)),
              "0123456789abcdef");
    const auto shared = Write("shared.key", "0123456789abcdef\n", kShared);
    EXPECT_NE(Error([&] { relay::ReadKeyFile(shared); }).find("others may read it"),
              std::string::npos);
    EXPECT_NE(Error([&] { relay::ReadKeyFile(dir / "missing"); }).find("cannot read"),
              std::string::npos);
    EXPECT_NE(Error([&] { relay::ReadKeyFile(Write("short", "abc\n", kOwner)); }).find("shorter"),
              std::string::npos);
}

} // namespace
