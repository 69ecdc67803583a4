#include "host/RelayConfig.hpp"

#include "relay/TokenIdentity.hpp"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace relay {

namespace {

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::ifstream OpenPrivate(const std::filesystem::path& file, bool mustBePrivate) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw std::runtime_error("cannot read " + file.string());
    if (mustBePrivate && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error(file.string() +
                                 " holds the chat key but others may read it (chmod 600)");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return in;
}

void CheckKey(const std::string& key, const std::filesystem::path& file) {
    if (key.size() < kMinChatKey)
        throw std::runtime_error("the chat key in " + file.string() + " is shorter than " +
                                 std::to_string(kMinChatKey) + " characters");
}

template <class T> bool ParseWhole(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

RelayConfig ReadRelayConfig(const std::filesystem::path& file) {
    std::ifstream in = OpenPrivate(file, false);
    RelayConfig config;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const auto eq = text.find('=');
        const std::string name = eq == std::string::npos ? text : Trim(text.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : Trim(text.substr(eq + 1));
        std::uint16_t port = 0;
        std::size_t maxPeers = 0;
        if (eq == std::string::npos) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": not NAME=VALUE");
        } else if (name == "BIND") {
            config.bind = value;
        } else if (name == "PORT" && ParseWhole(value, port)) {
            config.port = port;
        } else if (name == "MAX_PEERS" && ParseWhole(value, maxPeers)) {
            config.maxPeers = maxPeers;
        } else if (name == "KEY") {
            config.key = value;
        } else {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": bad " +
                                     name);
        }
    }
    if (!config.key.empty()) {
        CheckKey(config.key, file);
        OpenPrivate(file, true);
    }
    return config;
}

std::string ReadKeyFile(const std::filesystem::path& file) {
    std::ifstream in = OpenPrivate(file, true);
    std::string key;
    std::getline(in, key);
    key = Trim(key);
    CheckKey(key, file);
    return key;
}

} // namespace relay
