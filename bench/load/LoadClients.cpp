/*
 * Generates the load: each worker thread drives its own pairs of ENet clients through connecting,
 * getting into a room and streaming, and counts what arrives. Run sends by schedule through Tick
 * and reads sockets through Drain, which passes events to Handle; the relay's answers move a
 * client on by way of OnRelayMessage. Both clients of a pair live on the same worker, so they need
 * no locks and share one clock for latency. Threads meet only in the atomics of Shared. The plain
 * counters of a worker may be read only after its thread is joined, as Finish does.
 */
#include "LoadClients.hpp"

#include "relay/Protocol.hpp"
#include "relay/Wire.hpp"

#include <enet/enet.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace load {

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kPoll = 1'000'000;
constexpr std::uint32_t kView = 1;  // a scene view, as the duel's streamed archers use
constexpr std::size_t kStampAt = 7; // after the kind, the view, the count and the tag
constexpr std::size_t kSeqAt = 16;  // after the stamp and the next tag

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// A 43-byte state update as the duel streams it: the send time and a counter in front.
std::vector<std::uint8_t> StreamTemplate() {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(relay::ToRelay::Stream));
    w.U32(kView);
    // The sizes add up to 43: 1 for the kind, 4 for the view, 1 for the count, then a tag of 1
    // before each value of 8, 4, 8, 8 and 4 bytes. Changing the order or the types of the first
    // two values moves kStampAt and kSeqAt.
    w.Vals(std::vector<relay::Value>{0.0, std::int32_t{0}, relay::Vec2f{1.5f, -2.0f},
                                     relay::Vec2f{0.25f, 4.0f}, 30.0f});
    return w.Take();
}

// Only queues the message on channel 0; it leaves with the next flush or service of the host. ENet
// copies the bytes, so the writer may go away at once.
void SendReliable(ENetPeer* peer, const relay::Writer& w) {
    enet_peer_send(
        peer, 0, enet_packet_create(w.bytes().data(), w.bytes().size(), ENET_PACKET_FLAG_RELIABLE));
}

relay::Writer Start(relay::ToRelay kind) {
    relay::Writer w;
    w.U8(static_cast<std::uint8_t>(kind));
    return w;
}

} // namespace

void Histogram::Add(std::chrono::nanoseconds t) {
    // Negative times count as 0. For example 1,234,567 ns falls into step 123, and 200 ms or more
    // into the extra last one.
    const auto step = std::max<std::int64_t>(0, t.count() / 10'000);
    ++buckets_[std::min<std::size_t>(static_cast<std::size_t>(step), kBuckets)];
    ++count_;
}

void Histogram::Merge(const Histogram& other) {
    for (std::size_t i = 0; i < buckets_.size(); ++i)
        buckets_[i] += other.buckets_[i];
    count_ += other.count_;
}

double Histogram::PercentileMs(double share) const {
    if (count_ == 0) return 0.0;
    // The number of samples to pass over: with 10 samples and a share of 0.5 it is 5, so the sixth
    // smallest decides. The result is the upper edge of its step, 1.24 ms for step 123. A share of
    // 1 is never exceeded and gives 200 ms.
    const auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(count_));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen > wanted) return static_cast<double>(i + 1) * 0.01;
    }
    return static_cast<double>(kBuckets) * 0.01;
}

void LoadCounts::Merge(const LoadCounts& other) {
    due += other.due;
    delivered += other.delivered;
    lostClients += other.lostClients;
    latency.Merge(other.latency);
    sendLag.Merge(other.sendLag);
}

// The clients of some pairs, each an ENet host of its own as a game is, on one thread: sends
// on a fixed schedule spread over the period, arrivals read as their sockets wake.
class LoadWorker {
  public:
    LoadWorker(const LoadPlan& plan, std::uint32_t firstPair, std::uint32_t pairs,
               LoadRun::Shared& shared)
        : plan_(plan), shared_(shared), firstPair_(firstPair), pairs_(pairs) {}
    // Must run after the worker's thread has ended. Peers still connected are told at once, so the
    // server need not wait for a time-out, and each peer has to be used before its host is
    // destroyed.
    ~LoadWorker() {
        for (Client& c : clients_) {
            if (c.peer && c.state != State::Gone) enet_peer_disconnect_now(c.peer, 0);
            if (c.host) enet_host_destroy(c.host);
        }
        if (epoll_ >= 0) close(epoll_);
    }
    LoadWorker(const LoadWorker&) = delete;
    LoadWorker& operator=(const LoadWorker&) = delete;

    void Run();
    const LoadCounts& counts() const { return counts_; }

  private:
    // With the relay a client goes from Connecting to Greeted at Welcome and to Ready at Joined;
    // with the forwarder it goes straight to Ready. Gone is final.
    enum class State { Connecting, Greeted, Ready, Gone };
    struct Client {
        ENetHost* host = nullptr;
        ENetPeer* peer = nullptr;
        std::uint32_t pair = 0;
        bool creator = false;
        State state = State::Connecting;
        std::int64_t nextSend = 0;
        std::int64_t nextPing = 0;
        std::int32_t sequence = 0;
    };

    void Open();
    void Tick(Client& c, std::int64_t now);
    void Drain(Client& c);
    void Handle(Client& c, const ENetEvent& e);
    void OnRelayMessage(Client& c, std::uint8_t kind);
    void BecomeReady(Client& c);
    void JoinPartner(Client& joiner);
    // Relies on Open putting the creator of each pair at an even index and its partner right
    // after. With firstPair_ 10, pair 12 starts at index 4, so the creator's partner is at 5.
    Client& PartnerOf(const Client& c) {
        const std::size_t first = 2 * (c.pair - firstPair_);
        return clients_[c.creator ? first + 1 : first];
    }
    bool InWindow(std::int64_t t) const { return t >= from_ && t < to_; }

    LoadPlan plan_;
    LoadRun::Shared& shared_;
    std::uint32_t firstPair_ = 0;
    std::uint32_t pairs_ = 0;
    std::vector<Client> clients_;
    std::vector<std::uint8_t> stream_ = StreamTemplate();
    int epoll_ = -1;
    // This thread's copy of the window, renewed on each turn of Run. Until Measure sets it, no
    // time lies inside.
    std::int64_t from_ = INT64_MAX, to_ = INT64_MAX;
    LoadCounts counts_;
};

void LoadWorker::Open() {
    epoll_ = epoll_create1(0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = plan_.port;
    clients_.resize(2 * static_cast<std::size_t>(pairs_));
    const std::int64_t period = static_cast<std::int64_t>(kSecond / plan_.streamHz);
    const std::int64_t start = NowNs();
    for (std::size_t i = 0; i < clients_.size(); ++i) {
        Client& c = clients_[i];
        c.pair = firstPair_ + static_cast<std::uint32_t>(i / 2);
        c.creator = i % 2 == 0;
        // Spreads the first sends evenly over one period: at 40 Hz that is 25 ms, so four clients
        // start at 0, 6.25, 12.5 and 18.75 ms. The times rise with the index, which the cursor in
        // Run depends on.
        c.nextSend = start + period * static_cast<std::int64_t>(i) /
                                 static_cast<std::int64_t>(clients_.size());
        c.host = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!c.host) {
            // The client keeps its place, since pairs and schedule go by index. Its sends still
            // count as due, so a missing host lowers the delivery.
            c.state = State::Gone;
            continue;
        }
        // The pair number travels as the connect data, by which the forwarder finds the partner.
        c.peer = enet_host_connect(c.host, &address, 2, c.pair);
        enet_host_flush(c.host);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u32 = static_cast<std::uint32_t>(i);
        epoll_ctl(epoll_, EPOLL_CTL_ADD, c.host->socket, &ev);
    }
}

void LoadWorker::Run() {
    Open();
    if (clients_.empty()) return;
    const std::int64_t period = static_cast<std::int64_t>(kSecond / plan_.streamHz);
    std::size_t cursor = 0;
    constexpr int kEvents = 256;
    epoll_event events[kEvents];
    while (!shared_.stop.load(std::memory_order_relaxed)) {
        from_ = shared_.from.load(std::memory_order_relaxed);
        to_ = shared_.to.load(std::memory_order_relaxed);
        std::int64_t now = NowNs();
        // The client at the cursor is always the next one due, because the start times rise and
        // each send adds the same period.
        while (clients_[cursor].nextSend <= now) {
            Client& c = clients_[cursor];
            Tick(c, now);
            // Counts on from the due time and not from now, so a late turn is caught up and the
            // rate does not drift.
            c.nextSend += period;
            cursor = (cursor + 1) % clients_.size();
            now = NowNs();
        }
        // Sockets are read on a 1 ms timer, not woken per datagram: on loopback the sender
        // pays for each wake-up, which a relay serving players elsewhere does not.
        const std::int64_t wait = std::min<std::int64_t>(clients_[cursor].nextSend - now, kPoll);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
        int n = 0;
        do {
            n = epoll_wait(epoll_, events, kEvents, 0);
            for (int k = 0; k < n; ++k)
                Drain(clients_[events[k].data.u32]);
        } while (n == kEvents);
    }
}

void LoadWorker::Tick(Client& c, std::int64_t now) {
    // Counted before the state is checked, so clients that are not ready or have gone lower the
    // delivery too.
    if (InWindow(now)) ++counts_.due;
    if (c.state != State::Ready) {
        if (c.state != State::Gone) Drain(c); // lets ENet resend the handshake
        return;
    }
    // Run moves nextSend on only after this call, so it still holds the time this send was due.
    if (InWindow(now)) counts_.sendLag.Add(std::chrono::nanoseconds(now - c.nextSend));
    const double stamp = static_cast<double>(now) / static_cast<double>(kSecond);
    std::memcpy(stream_.data() + kStampAt, &stamp, sizeof stamp);
    std::memcpy(stream_.data() + kSeqAt, &c.sequence, sizeof c.sequence);
    ++c.sequence;
    // Channel 1 without the reliable flag: a lost update is not sent again and shows up as missing
    // in delivered.
    enet_peer_send(c.peer, 1, enet_packet_create(stream_.data(), stream_.size(), 0));
    if (now < c.nextPing) {
        enet_host_flush(c.host);
        return;
    }
    c.nextPing = now + kSecond;
    relay::Writer ping = Start(relay::ToRelay::Ping);
    ping.F64(stamp);
    SendReliable(c.peer, ping);
    Drain(c); // a full service once a second: ENet's resends and time-outs
}

void LoadWorker::Drain(Client& c) {
    ENetEvent e;
    // The service call does the socket work and yields the first event; the loop then only takes
    // events already queued. The host must exist, which is why Tick leaves out clients that are
    // Gone.
    int result = enet_host_service(c.host, &e, 0);
    while (result > 0) {
        Handle(c, e);
        result = enet_host_check_events(c.host, &e);
    }
}

void LoadWorker::Handle(Client& c, const ENetEvent& e) {
    switch (e.type) {
    case ENET_EVENT_TYPE_CONNECT:
        if (plan_.target == Target::Forwarder) {
            BecomeReady(c);
        } else {
            relay::Writer hello = Start(relay::ToRelay::Hello);
            hello.U16(relay::kProtocolVersion);
            hello.Str("load");
            hello.Str("p" + std::to_string(c.pair) + (c.creator ? "a" : "b"));
            SendReliable(c.peer, hello);
            enet_host_flush(c.host);
        }
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        // Losses during the warm-up count as well, because to_ lies ahead until the window closes.
        // Later ones are left out.
        if (c.state == State::Ready && NowNs() < to_) ++counts_.lostClients;
        c.state = State::Gone;
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        const std::uint8_t* data = e.packet->data;
        const std::size_t size = e.packet->dataLength;
        // The relay puts the sender's actor after the kind; the forwarder passes it as sent.
        const std::size_t at = kStampAt + (plan_.target == Target::Relay ? 4 : 0);
        if (e.channelID == 1 && size >= at + sizeof(double)) {
            double stamp = 0.0;
            std::memcpy(&stamp, data + at, sizeof stamp);
            const auto sent = static_cast<std::int64_t>(stamp * static_cast<double>(kSecond));
            // Judged by the send time, as due is, so an update sent just before the end still
            // counts when it arrives after it.
            if (InWindow(sent)) {
                ++counts_.delivered;
                counts_.latency.Add(std::chrono::nanoseconds(NowNs() - sent));
            }
        } else if (e.channelID == 0 && size > 0 && plan_.target == Target::Relay) {
            OnRelayMessage(c, data[0]);
        }
        enet_packet_destroy(e.packet);
        break;
    }
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

// The partner can join only once the room exists, and either side may get there first. If the
// creator is Ready when the partner is welcomed, the partner joins at once; otherwise the
// creator's Joined sends it in. The state checks make each step happen once.
void LoadWorker::OnRelayMessage(Client& c, std::uint8_t kind) {
    if (kind == static_cast<std::uint8_t>(relay::FromRelay::Welcome) &&
        c.state == State::Connecting) {
        c.state = State::Greeted;
        if (c.creator) {
            relay::Writer create = Start(relay::ToRelay::CreateRoom);
            create.Str("load-" + std::to_string(c.pair));
            create.U8(0); // not listed
            create.U8(1); // open
            create.U8(2);
            SendReliable(c.peer, create);
            enet_host_flush(c.host);
        } else if (PartnerOf(c).state == State::Ready) {
            JoinPartner(c);
        }
    } else if (kind == static_cast<std::uint8_t>(relay::FromRelay::Joined) &&
               c.state == State::Greeted) {
        BecomeReady(c);
        if (c.creator && PartnerOf(c).state == State::Greeted) JoinPartner(PartnerOf(c));
    }
}

void LoadWorker::JoinPartner(Client& joiner) {
    relay::Writer join = Start(relay::ToRelay::JoinRoom);
    // Has to be the same name that the creator gave in OnRelayMessage.
    join.Str("load-" + std::to_string(joiner.pair));
    SendReliable(joiner.peer, join);
    enet_host_flush(joiner.host);
}

void LoadWorker::BecomeReady(Client& c) {
    c.state = State::Ready;
    // Never taken back: a client lost later stays in this count and appears in lostClients.
    shared_.ready.fetch_add(1, std::memory_order_relaxed);
}

LoadRun::LoadRun(const LoadPlan& plan) {
    enet_initialize();
    const std::size_t threads = std::clamp<std::size_t>(plan.threads, 1, plan.rooms);
    std::uint32_t first = 0;
    for (std::size_t t = 0; t < threads; ++t) {
        // The first workers take the remainder: 10 rooms on 4 threads give 3, 3, 2 and 2 pairs,
        // starting at 0, 3, 6 and 8.
        const auto pairs =
            static_cast<std::uint32_t>(plan.rooms / threads + (t < plan.rooms % threads ? 1 : 0));
        workers_.push_back(std::make_unique<LoadWorker>(plan, first, pairs, shared_));
        first += pairs;
    }
    clients_ = 2 * plan.rooms;
    for (auto& w : workers_)
        threads_.emplace_back([&worker = *w] { worker.Run(); });
}

LoadRun::~LoadRun() {
    shared_.stop = true;
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    // The workers destroy their ENet hosts, so they go after their threads have ended and before
    // ENet is shut down.
    workers_.clear();
    enet_deinitialize();
}

std::size_t LoadRun::AwaitReady(Clock::time_point deadline) const {
    while (shared_.ready.load() < clients_ && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return shared_.ready.load();
}

void LoadRun::Measure(Clock::time_point from, Clock::time_point to) {
    auto ns = [](Clock::time_point t) {
        // The same clock and unit as NowNs, so the workers can compare the values directly.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    };
    shared_.from = ns(from);
    shared_.to = ns(to);
}

LoadCounts LoadRun::Finish() {
    shared_.stop = true;
    // The join makes the workers' plain counters complete and visible here. Emptying threads_
    // afterwards leaves the destructor nothing to join.
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
    LoadCounts total;
    for (const auto& w : workers_)
        total.Merge(w->counts());
    return total;
}

} // namespace load
