/*
 * Parses the command line into HostOptions, then prints the usage or a chat token, probes a
 * running relay, or runs one until SIGINT or SIGTERM. Options apply from left to right, so a later
 * one replaces what an earlier one or a config file set. The chat identity is chosen before
 * RelayHost is built, and the main loop then calls Service until the signal handler's flag is set.
 * Exit status 2 means bad usage or settings, 1 a failed run or an unanswered probe.
 */
#include "host/RelayConfig.hpp"
#include "host/RelayHost.hpp"
#include "host/RelayProbe.hpp"
#include "relay/FirstUseIdentity.hpp"
#include "relay/TokenIdentity.hpp"
#include "relay/Wire.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

// Set by the signal handler and polled by the main loop. The handler does nothing else, since very
// little besides setting a lock-free atomic is allowed inside one.
std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

// The numbers in this text are typed by hand: 4063 is kPeerLimit (4095 - 32) and 7350 is
// kDefaultPort. A change to either constant needs one here too, and the peer limit also appears in
// the MAX_PEERS message in main.
const char* kUsage =
    "usage: quillfang-relay [options]\n"
    "  --bind ADDRESS       IPv4 address to listen on (default 127.0.0.1;\n"
    "                       0.0.0.0 serves a local network)\n"
    "  --port N             UDP port (default 7350; 0 picks a free one)\n"
    "  --timeout SECONDS    drop a client silent this long (default 10)\n"
    "  --max-peers N        connections served at once, 1 to 4063 (default 4000);\n"
    "                       a connect beyond them is refused at once\n"
    "  --socket-buffer KIB  UDP receive and send buffer (default 4096; the kernel\n"
    "                       caps it at net.core.rmem_max and wmem_max)\n"
    "  --config FILE        read BIND, PORT, MAX_PEERS and KEY (the chat key) from FILE,\n"
    "                       a relay.conf; options after it override it\n"
    "  --key-file FILE      the chat key: the first line of FILE\n"
    "                       (a file that holds a key must be readable by its owner only)\n"
    "  --state-dir DIR      without a chat key, where the chat ids seen are kept\n"
    "  --issue-token USER   print the chat token of USER under the key, and exit\n"
    "  --quiet              no line per connection\n"
    "  --probe              only tell whether a relay answers at --bind and --port\n"
    "                       (exit status 0 when one does)\n"
    "  --help               show this text\n"
    "With a chat key, a user logs in to the chat with the token issued for its id; without\n"
    "one, an id belongs to the first secret it logs in with (for good with --state-dir,\n"
    "else while its user is logged in).\n";

} // namespace

int main(int argc, char** argv) {
    relay::HostOptions options;
    bool probe = false;
    std::string key;
    std::filesystem::path stateDir;
    std::optional<std::string> tokenFor;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--help") {
                std::fputs(kUsage, stdout);
                return 0;
            } else if (arg == "--probe") {
                probe = true;
            } else if (arg == "--quiet") {
                options.log = false;
            } else if (arg == "--bind" && hasValue) {
                options.bind = argv[++i];
            } else if (arg == "--port" && hasValue &&
                       relay::ParseWhole(argv[i + 1], options.port)) {
                ++i;
            } else if (arg == "--max-peers" && hasValue &&
                       relay::ParseWhole(argv[i + 1], options.maxPeers) && options.maxPeers >= 1 &&
                       options.maxPeers <= relay::kPeerLimit) {
                ++i;
            } else if (arg == "--socket-buffer" && hasValue &&
                       relay::ParseWhole(argv[i + 1], options.socketBufferKib) &&
                       options.socketBufferKib > 0 &&
                       options.socketBufferKib <= relay::kMaxSocketBufferKib) {
                ++i;
            } else if (arg == "--timeout" && hasValue &&
                       relay::ParseWhole(argv[i + 1], options.limits.keepAliveSeconds) &&
                       options.limits.keepAliveSeconds > 0) {
                ++i;
            } else if (arg == "--config" && hasValue) {
                // Only settings present in the file replace the current ones: "--port 8000
                // --config f" keeps 8000 when f has no PORT, and a --port after --config wins over
                // both.
                const relay::RelayConfig config = relay::ReadRelayConfig(argv[++i]);
                options.bind = config.bind.value_or(options.bind);
                options.port = config.port.value_or(options.port);
                options.maxPeers = config.maxPeers.value_or(options.maxPeers);
                // The file's value gets the same range check as --max-peers; the exception ends
                // the program with status 2.
                if (options.maxPeers < 1 || options.maxPeers > relay::kPeerLimit)
                    throw std::runtime_error("MAX_PEERS is 1 to 4063");
                // A file without a key leaves one given by an earlier option in place.
                if (!config.key.empty()) key = config.key;
            } else if (arg == "--key-file" && hasValue) {
                key = relay::ReadKeyFile(argv[++i]);
            } else if (arg == "--state-dir" && hasValue) {
                stateDir = argv[++i];
            } else if (arg == "--issue-token" && hasValue) {
                tokenFor = argv[++i];
            } else {
                // Also reached when a value is missing or fails its check, because the conditions
                // above then match no branch. "--max-peers 5000" parses but exceeds 4063, so it
                // lands here with i still on the option, and its name is what gets printed.
                std::fprintf(stderr, "bad option %s\n%s", argv[i], kUsage);
                return 2;
            }
        }
        // Handled after the loop, so the key may be given before or after --issue-token.
        if (tokenFor) {
            if (key.empty()) throw std::runtime_error("--issue-token needs a chat key");
            // The limit counts bytes, not characters, and is the one the chat log-in reads a user
            // id with, so a longer id could not log in.
            if (tokenFor->empty() || tokenFor->size() > relay::kMaxPlayerName ||
                !relay::IsUtf8(*tokenFor))
                throw std::runtime_error("a user id is 1 to 32 bytes of UTF-8");
            std::printf("%s\n", relay::IssueToken(key, *tokenFor).c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillfang-relay: %s\n", e.what());
        return 2;
    }
    if (probe)
        return relay::Probe(options.bind, options.port, std::chrono::milliseconds(800)) ? 0 : 1;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    try {
        // A key takes precedence: with one, the state folder is not used. With neither,
        // chatIdentity stays null and ids are held in memory only while their users are logged in.
        if (!key.empty()) {
            options.chatIdentity = std::make_shared<relay::TokenIdentity>(key);
        } else {
            if (!stateDir.empty())
                options.chatIdentity =
                    std::make_shared<relay::FirstUseIdentity>(stateDir / "chat-ids");
            const std::string kept = stateDir.empty() ? " while their user is logged in"
                                                      : ", kept in " + stateDir.string();
            std::fprintf(stderr, "[relay] no chat key: chat ids belong to their first secret%s\n",
                         kept.c_str());
        }
        relay::RelayHost host(options);
        // Prints the port the host reports, not the one asked for, because port 0 lets the system
        // pick.
        std::printf("listening on %s:%u\n", options.bind.c_str(), unsigned{host.port()});
        // Output to a pipe or file is buffered in blocks, so without the flush a program waiting
        // for this line would not see it while the relay runs.
        std::fflush(stdout);
        // The 10 ms limit on the wait lets the loop see the stop flag soon after a signal, even
        // when no traffic arrives.
        while (!stopRequested)
            host.Service(10);
        host.Shutdown();
        std::fprintf(stderr, "[relay] stopped: %llu packets in, %llu out, %llu malformed\n",
                     static_cast<unsigned long long>(host.core().counters().received),
                     static_cast<unsigned long long>(host.core().counters().sent),
                     static_cast<unsigned long long>(host.core().counters().malformed));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillfang-relay: %s\n", e.what());
        return 1;
    }
    return 0;
}
