// What one relay process holds: for each room count, that many pairs of ENet clients on
// 127.0.0.1, each streaming 43-byte updates at 40 Hz to its partner plus a ping a second, as
// a duel does, first through the real relay, then through a plain ENet forwarder with the same
// host settings. Prints the server's processor use and memory, the share of updates delivered
// and their one-way latency, and the most rooms each holds with delivery >= 99 % and p99 < 20 ms.
//
//   quillfang-relay-load [--rooms 400,800,...] [--seconds S] [--warmup S] [--threads N]
//                        [--tries N] [--only relay|forwarder] [--socket-buffer KIB]
//                        [--relay PATH] [--forwarder PATH]
//
// Exits with 1 when a run could not be made (a server did not start, a client never got into
// its room, nothing was delivered).

#include "LoadClients.hpp"
#include "ServerProcess.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr double kGoodDelivery = 0.99;
constexpr double kGoodP99Ms = 20.0;
constexpr std::size_t kDefaultMaxPeers = 4000;
// Clients sending this late on their schedule (99th percentile) were short of processor time.
constexpr double kLateGenMs = 3.0;
// Tries beyond --tries for those that did not count.
constexpr std::size_t kVoidTries = 3;

struct Options {
    std::vector<std::size_t> rooms{400, 800, 1200, 1600, 2000};
    double seconds = 5.0;
    double warmup = 2.0;
    std::size_t threads = 6;
    std::size_t tries = 2;
    std::vector<load::Target> targets{load::Target::Relay, load::Target::Forwarder};
    std::optional<std::size_t> socketBufferKib;
    std::string relay = QF_RELAY_EXE;
    std::string forwarder = QF_FORWARDER_EXE;
};

const char* kUsage =
    "usage: quillfang-relay-load [options]\n"
    "  --rooms LIST        room counts to measure, in order (default 400,800,1200,1600,2000)\n"
    "  --seconds S         measured time of each (default 5)\n"
    "  --warmup S          streaming before it is measured (default 2)\n"
    "  --threads N         client threads (default 6)\n"
    "  --tries N           tries of a room count that fails, besides those with the\n"
    "                      clients late on their schedule (default 2)\n"
    "  --only relay|forwarder\n"
    "  --socket-buffer KIB given to both servers (default theirs)\n"
    "  --relay PATH, --forwarder PATH  the servers to start\n";

template <class T> bool Parse(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

bool ParseList(std::string_view text, std::vector<std::size_t>& out) {
    out.clear();
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::size_t n = 0;
        if (!Parse(text.substr(0, comma), n) || n == 0) return false;
        out.push_back(n);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return !out.empty();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        std::exit(0);
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string_view value = argv[i + 1];
        bool ok = true;
        if (arg == "--rooms") {
            ok = ParseList(value, o.rooms);
        } else if (arg == "--seconds") {
            ok = Parse(value, o.seconds) && o.seconds > 0;
        } else if (arg == "--warmup") {
            ok = Parse(value, o.warmup) && o.warmup >= 0;
        } else if (arg == "--threads") {
            ok = Parse(value, o.threads) && o.threads > 0;
        } else if (arg == "--tries") {
            ok = Parse(value, o.tries) && o.tries > 0;
        } else if (arg == "--socket-buffer") {
            std::size_t kib = 0;
            ok = Parse(value, kib) && kib > 0;
            o.socketBufferKib = kib;
        } else if (arg == "--only") {
            ok = value == "relay" || value == "forwarder";
            o.targets = {value == "relay" ? load::Target::Relay : load::Target::Forwarder};
        } else if (arg == "--relay") {
            o.relay = value;
        } else if (arg == "--forwarder") {
            o.forwarder = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n%s", argv[i], argv[i + 1], kUsage);
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "option %s wants a value\n", argv[argc - 1]);
        return std::nullopt;
    }
    return o;
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

const char* NameOf(load::Target t) {
    return t == load::Target::Relay ? "relay" : "forwarder";
}

struct Row {
    std::size_t ready = 0;
    double cpuPercent = 0.0;
    double residentMib = 0.0;
    double ownCpuPercent = 0.0;
    load::LoadCounts counts;
    double delivery() const {
        return counts.due == 0
                   ? 0.0
                   : static_cast<double>(counts.delivered) / static_cast<double>(counts.due);
    }
    bool clientsLate() const { return counts.sendLag.PercentileMs(0.99) > kLateGenMs; }
    bool good() const {
        return delivery() >= kGoodDelivery && counts.latency.PercentileMs(0.99) < kGoodP99Ms;
    }
};

// One server, fresh, under the clients of one room count.
Row Measure(const Options& o, load::Target target, std::size_t rooms) {
    std::vector<std::string> args{"--port", "0"};
    if (target == load::Target::Relay) args.push_back("--quiet");
    if (2 * rooms > kDefaultMaxPeers) {
        args.push_back("--max-peers");
        args.push_back(std::to_string(2 * rooms));
    }
    if (o.socketBufferKib) {
        args.push_back("--socket-buffer");
        args.push_back(std::to_string(*o.socketBufferKib));
    }
    load::ServerProcess server(target == load::Target::Relay ? o.relay : o.forwarder, args);
    load::LoadPlan plan;
    plan.target = target;
    plan.port = server.port();
    plan.rooms = rooms;
    plan.threads = o.threads;
    load::LoadRun run(plan);
    Row row;
    const auto connectBy = load::Clock::now() + std::chrono::seconds(10) +
                           std::chrono::milliseconds(5 * static_cast<std::int64_t>(rooms));
    row.ready = run.AwaitReady(connectBy);
    const auto from = load::Clock::now() + std::chrono::duration_cast<load::Clock::duration>(
                                               std::chrono::duration<double>(o.warmup));
    const auto to = from + std::chrono::duration_cast<load::Clock::duration>(
                               std::chrono::duration<double>(o.seconds));
    run.Measure(from, to);
    std::this_thread::sleep_until(from);
    const double cpu0 = server.CpuSeconds();
    const double own0 = load::OwnCpuSeconds();
    std::this_thread::sleep_until(to);
    row.cpuPercent = 100.0 * (server.CpuSeconds() - cpu0) / o.seconds;
    row.ownCpuPercent = 100.0 * (load::OwnCpuSeconds() - own0) / o.seconds;
    row.residentMib = server.ResidentMib();
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the last ones in flight
    row.counts = run.Finish();
    return row;
}

void PrintRow(load::Target target, std::size_t rooms, const Row& r) {
    std::printf("%-9s %6zu %7zu/%-6zu %6.1f %7.1f %9.2f %7.2f %7.2f %5zu %8.1f %6.2f  %s\n",
                NameOf(target), rooms, r.ready, 2 * rooms, r.cpuPercent, r.residentMib,
                100.0 * r.delivery(), r.counts.latency.PercentileMs(0.5),
                r.counts.latency.PercentileMs(0.99), r.counts.lostClients, r.ownCpuPercent,
                r.counts.sendLag.PercentileMs(0.99),
                r.good()          ? "holds"
                : r.clientsLate() ? "void: the clients ran late"
                                  : "fails");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    const Options& o = *options;
    std::printf("relay load on 127.0.0.1: %u processors, load average %s; %.1f s measured "
                "after %.1f s, %zu client threads\n",
                std::thread::hardware_concurrency(), LoadAverage().c_str(), o.seconds, o.warmup,
                o.threads);
    std::printf("%-9s %6s %14s %6s %7s %9s %7s %7s %5s %8s %6s\n", "server", "rooms", "in room",
                "cpu %", "rss MiB", "delivered", "p50 ms", "p99 ms", "lost", "gen cpu%", "lag99");
    bool failed = false;
    std::map<load::Target, std::size_t> best;
    for (std::size_t rooms : o.rooms) {
        for (load::Target target : o.targets) {
            // On a shared machine a try can measure the machine instead: a room count that
            // fails is tried again, and a try with the clients late does not count as one
            // (every try is printed).
            bool held = false;
            std::size_t counted = 0;
            for (std::size_t t = 0; t < o.tries + kVoidTries && counted < o.tries && !held; ++t) {
                try {
                    const Row row = Measure(o, target, rooms);
                    PrintRow(target, rooms, row);
                    if (row.ready < 2 * rooms || row.counts.delivered == 0) failed = true;
                    held = row.good();
                    if (!row.clientsLate()) ++counted;
                } catch (const std::exception& e) {
                    std::printf("%-9s %6zu  %s\n", NameOf(target), rooms, e.what());
                    failed = true;
                    ++counted;
                }
            }
            if (held && rooms > best[target]) best[target] = rooms;
        }
    }
    std::printf("most rooms with delivery >= %.0f %% and p99 < %.0f ms:", 100 * kGoodDelivery,
                kGoodP99Ms);
    for (load::Target target : o.targets)
        std::printf(" %s %zu,", NameOf(target), best[target]);
    if (best[load::Target::Forwarder] > 0 && o.targets.size() == 2)
        std::printf(" relay/forwarder %.2f",
                    static_cast<double>(best[load::Target::Relay]) /
                        static_cast<double>(best[load::Target::Forwarder]));
    std::printf("\nload average after: %s\n", LoadAverage().c_str());
    return failed ? 1 : 0;
}
