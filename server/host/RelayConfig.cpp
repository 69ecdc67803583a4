/*
 * Turns the text of a relay.conf, or of a separate key file, into checked settings. Both file
 * readers go through OpenPrivate, which looks at the file's type and mode before opening it, and
 * both hold a key to the same minimum length through CheckKey. The parser itself touches no file,
 * so it can run on any text. Every fault is thrown as std::runtime_error.
 */
#include "host/RelayConfig.hpp"

#include "relay/TokenIdentity.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace relay {

namespace {

// Carriage returns are cut too, so files with CRLF line ends read the same. Text of blanks alone
// gives an empty string.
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
    // Any group or other permission bit refuses the file: 0600 passes, 0640 does not.
    if (mustBePrivate && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error(file.string() +
                                 " holds the chat key but others may read it (chmod 600)");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return in;
}

void CheckKey(const std::string& key, const std::string& source) {
    if (key.size() < kMinChatKey)
        throw std::runtime_error("the chat key in " + source + " is shorter than " +
                                 std::to_string(kMinChatKey) + " characters");
}

} // namespace

// A later line replaces an earlier one of the same name. Settings that do not appear stay unset,
// which leaves the choice of defaults to the caller.
RelayConfig ParseRelayConfig(std::string_view text, const std::string& source) {
    RelayConfig config;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, so a value may itself contain '='.
        const auto eq = line.find('=');
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) throw std::runtime_error(where + "not NAME=VALUE");
        const std::string name = Trim(std::string_view(line).substr(0, eq));
        const std::string value = Trim(std::string_view(line).substr(eq + 1));
        std::uint16_t port = 0;
        std::size_t maxPeers = 0;
        if (name == "BIND") {
            // A number that does not fit fails its condition and falls through to the last branch:
            // PORT=70000 overflows 16 bits and ends as "bad PORT".
            config.bind = value;
        } else if (name == "PORT" && ParseWhole(value, port)) {
            config.port = port;
        } else if (name == "MAX_PEERS" && ParseWhole(value, maxPeers)) {
            config.maxPeers = maxPeers;
        } else if (name == "KEY") {
            config.key = value;
        } else {
            // The message gives the name but not the value.
            throw std::runtime_error(where + "bad " + name);
        }
    }
    // Checked after the loop, so the last KEY line counts; an empty one means no key.
    if (!config.key.empty()) CheckKey(config.key, source);
    return config;
}

RelayConfig ReadRelayConfig(const std::filesystem::path& file) {
    std::ifstream in = OpenPrivate(file, false);
    std::stringstream text;
    text << in.rdbuf();
    RelayConfig config = ParseRelayConfig(text.str(), file.string());
    // Whether the file must be private is known once it is parsed, hence the second call, made for
    // its check alone.
    if (!config.key.empty()) OpenPrivate(file, true);
    return config;
}

std::string ReadKeyFile(const std::filesystem::path& file) {
    std::ifstream in = OpenPrivate(file, true);
    std::string key;
    std::getline(in, key);
    key = Trim(key);
    // Unlike in relay.conf, an empty key is not taken as "none" here but measured like any other.
    CheckKey(key, file.string());
    return key;
}

} // namespace relay
