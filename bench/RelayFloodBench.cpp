// The relay against one bad client, on loopback, as a process of its own: its memory (VmHWM,
// VmRSS) and a good pair's round trip in another room while an owner fills its room's cache
// with 1,024 buffered calls of 33 kB and 15 joiners come in; how long a new client waits
// after 4,000 half-open connects from one socket; memory and packets after 5,000 add-friends
// requests of 200 made-up ids.
#include "relay/Protocol.hpp"
#include "relay/Wire.hpp"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using relay::ToRelay;

// quillfang-relay on a free port of 127.0.0.1.
class RelayChild {
  public:
    RelayChild() {
        output_ = std::filesystem::temp_directory_path() /
                  ("qf-flood-" + std::to_string(getpid()) + ".out");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string program = QF_RELAY_EXE;
        std::vector<std::string> args{program, "--port", "0", "--quiet"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (pid_ > 0 && port == 0 && Clock::now() < until) {
            const std::string text = Output();
            const auto at = text.find("listening on 127.0.0.1:");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                port = static_cast<std::uint16_t>(std::stoi(text.substr(at + 23)));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~RelayChild() {
        Stop();
        std::filesystem::remove(output_);
    }
    // kB from /proc/PID/status: "VmRSS" or "VmHWM".
    double Megabytes(const std::string& field) const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(field + ":", 0) == 0)
                return std::stod(line.substr(field.size() + 1)) / 1024.0;
        return 0.0;
    }
    // Ends it; its closing line ("packets in, out").
    std::string Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        const std::string text = Output();
        const auto at = text.find("stopped:");
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    }
    std::uint16_t port = 0;

  private:
    std::string Output() const {
        std::ifstream in(output_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    pid_t pid_ = -1;
    std::filesystem::path output_;
};

// One ENet connection to the relay.
class Peer {
  public:
    using Handler = std::function<void(const std::vector<std::uint8_t>&)>;
    Peer(std::uint16_t port, const std::string& version) {
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, 2, 0);
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!connected && Clock::now() < until)
            Pump();
        relay::Writer hello = Msg(ToRelay::Hello);
        hello.U16(relay::kProtocolVersion);
        hello.Str(version);
        hello.Str("p");
        Send(hello);
    }
    ~Peer() {
        enet_peer_disconnect_now(peer_, 0);
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    static relay::Writer Msg(ToRelay kind) {
        relay::Writer w;
        w.U8(static_cast<std::uint8_t>(kind));
        return w;
    }
    void Send(const relay::Writer& w) {
        ENetPacket* packet =
            enet_packet_create(w.bytes().data(), w.bytes().size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(peer_, 0, packet) != 0) enet_packet_destroy(packet);
    }
    // Takes what arrived, without waiting.
    void Pump(const Handler& handler = {}) {
        ENetEvent e;
        while (enet_host_service(host_, &e, 0) > 0) {
            if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (e.type != ENET_EVENT_TYPE_RECEIVE) continue;
            ++received;
            if (handler) handler({e.packet->data, e.packet->data + e.packet->dataLength});
            enet_packet_destroy(e.packet);
        }
    }
    bool connected = false;
    std::size_t received = 0;

  private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

relay::Writer Named(ToRelay kind, const std::string& room) {
    relay::Writer w = Peer::Msg(kind);
    w.Str(room);
    if (kind == ToRelay::CreateRoom) {
        w.U8(1);
        w.U8(1);
        w.U8(16);
    }
    return w;
}

relay::Writer Call(std::uint32_t view, const std::string& method, bool buffered,
                   std::vector<relay::Value> values = {}) {
    relay::Writer w = Peer::Msg(ToRelay::Rpc);
    w.U32(view);
    w.Str(method);
    w.U8(buffered ? relay::kRpcBuffered : 0);
    w.Vals(values);
    return w;
}

void PumpFor(std::vector<Peer*> peers, std::chrono::milliseconds time) {
    const auto until = Clock::now() + time;
    while (Clock::now() < until) {
        for (Peer* p : peers)
            p->Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A good pair in room "good" on a thread of its own: A calls B, B answers; A keeps the round
// trips.
struct GoodPair {
    explicit GoodPair(std::uint16_t port) : a(port, "1.5.3"), b(port, "1.5.3") {
        a.Send(Named(ToRelay::CreateRoom, "good"));
        PumpFor({&a, &b}, std::chrono::milliseconds(200));
        b.Send(Named(ToRelay::JoinRoom, "good"));
        PumpFor({&a, &b}, std::chrono::milliseconds(200));
        thread = std::thread([this] {
            while (!stop) {
                Step();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    ~GoodPair() { Stop(); }
    void Stop() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    // A ping 20 ms after the last answer; B answers it, A keeps the round trip.
    void Step() {
        b.Pump([this](const std::vector<std::uint8_t>& p) {
            if (p[0] == static_cast<std::uint8_t>(relay::FromRelay::Rpc))
                b.Send(Call(2001, "Pong", false));
        });
        a.Pump([this](const std::vector<std::uint8_t>& p) {
            if (p[0] != static_cast<std::uint8_t>(relay::FromRelay::Rpc) || !waiting) return;
            rtts.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sentAt).count());
            waiting = false;
        });
        if (!waiting && Clock::now() - sentAt >= std::chrono::milliseconds(20)) {
            sentAt = Clock::now();
            waiting = true;
            a.Send(Call(1001, "Ping", false));
        }
    }
    double Worst() const {
        return rtts.empty() ? 1e9 : *std::max_element(rtts.begin(), rtts.end());
    }
    double Median() const {
        if (rtts.empty()) return 1e9;
        std::vector<double> s = rtts;
        std::nth_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
        return s[s.size() / 2];
    }
    Peer a, b;
    std::vector<double> rtts;
    Clock::time_point sentAt{};
    bool waiting = false;
    std::atomic<bool> stop{false};
    std::thread thread;
};

void BM_RelayCacheFlood(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    enet_initialize();
    for (auto _ : state) {
        RelayChild relay;
        const double startMb = relay.Megabytes("VmRSS");
        GoodPair good(relay.port);
        std::vector<std::unique_ptr<Peer>> owners, joiners;
        std::vector<relay::Value> big;
        for (std::size_t i = 0; i < relay::kMaxValues; ++i)
            big.emplace_back(std::string(relay::kMaxStringValue, 'x'));
        for (int r = 0; r < rooms; ++r) {
            owners.push_back(std::make_unique<Peer>(relay.port, "1.5.3"));
            owners.back()->Send(Named(ToRelay::CreateRoom, "flood" + std::to_string(r)));
            for (int i = 0; i < 1024; ++i)
                owners.back()->Send(Call(1001, "Fill", true, big));
        }
        auto all = [&] {
            std::vector<Peer*> v;
            for (auto& p : owners)
                v.push_back(p.get());
            for (auto& p : joiners)
                v.push_back(p.get());
            return v;
        };
        PumpFor(all(), std::chrono::seconds(3));
        for (int r = 0; r < rooms; ++r)
            for (int j = 0; j < 15; ++j) {
                joiners.push_back(std::make_unique<Peer>(relay.port, "1.5.3"));
                joiners.back()->Send(Named(ToRelay::JoinRoom, "flood" + std::to_string(r)));
            }
        PumpFor(all(), std::chrono::seconds(5));
        state.counters["relay_start_MB"] = startMb;
        state.counters["relay_peak_MB"] = relay.Megabytes("VmHWM");
        state.counters["relay_now_MB"] = relay.Megabytes("VmRSS");
        good.Stop();
        state.counters["good_rtt_worst_ms"] = good.Worst();
        state.counters["good_rtt_median_ms"] = good.Median();
        state.counters["good_round_trips"] = static_cast<double>(good.rtts.size());
        std::size_t replayed = 0;
        for (const auto& j : joiners)
            replayed += j->received;
        state.counters["packets_per_joiner"] =
            static_cast<double>(replayed) / static_cast<double>(joiners.size());
        owners.clear();
        joiners.clear();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        state.counters["relay_after_MB"] = relay.Megabytes("VmRSS");
        state.SetLabel(relay.Stop());
    }
    enet_deinitialize();
}
BENCHMARK(BM_RelayCacheFlood)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

void BM_RelayHalfOpenFlood(benchmark::State& state) {
    enet_initialize();
    for (auto _ : state) {
        RelayChild relay;
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(relay.port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (std::uint32_t id = 1; id <= 4000; ++id) {
            // A connect command that is never acknowledged (52 bytes).
            ENetProtocolHeader header{};
            header.peerID = ENET_HOST_TO_NET_16(int{ENET_PROTOCOL_MAXIMUM_PEER_ID} |
                                                int{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME});
            ENetProtocolConnect c{};
            c.header.command =
                int{ENET_PROTOCOL_COMMAND_CONNECT} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE};
            c.header.channelID = 0xFF;
            c.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
            c.mtu = ENET_HOST_TO_NET_32(1392);
            c.windowSize = ENET_HOST_TO_NET_32(32768);
            c.channelCount = ENET_HOST_TO_NET_32(2);
            c.connectID = ENET_HOST_TO_NET_32(id);
            std::uint8_t d[sizeof header + sizeof c];
            std::memcpy(d, &header, sizeof header);
            std::memcpy(d + sizeof header, &c, sizeof c);
            ::sendto(fd, d, sizeof d, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        ::close(fd);
        const auto start = Clock::now();
        const Peer late(relay.port, "1.5.3"); // waits up to 30 s for its connection
        state.counters["new_client_connect_ms"] =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.counters["new_client_connected"] = late.connected;
    }
    enet_deinitialize();
}
BENCHMARK(BM_RelayHalfOpenFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RelayAddFriendsFlood(benchmark::State& state) {
    enet_initialize();
    for (auto _ : state) {
        RelayChild relay;
        const double startMb = relay.Megabytes("VmRSS");
        {
            Peer chat(relay.port, "chat-1.0");
            relay::Writer login = Peer::Msg(ToRelay::ChatLogin);
            login.Str("attacker");
            login.Str("secret");
            chat.Send(login);
            for (int r = 0; r < 5000; ++r) {
                relay::Writer w = Peer::Msg(ToRelay::ChatAddFriends);
                w.U8(200);
                for (int i = 0; i < 200; ++i)
                    w.Str("made-up-" + std::to_string(r) + "-" + std::to_string(i));
                chat.Send(w);
                if (r % 100 == 0) chat.Pump();
            }
            PumpFor({&chat}, std::chrono::seconds(5));
            state.counters["relay_start_MB"] = startMb;
            state.counters["relay_peak_MB"] = relay.Megabytes("VmHWM");
            state.counters["relay_now_MB"] = relay.Megabytes("VmRSS");
            state.counters["packets_to_attacker"] = static_cast<double>(chat.received);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        state.counters["relay_after_MB"] = relay.Megabytes("VmRSS");
        state.SetLabel(relay.Stop());
    }
    enet_deinitialize();
}
BENCHMARK(BM_RelayAddFriendsFlood)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
