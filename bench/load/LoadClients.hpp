#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace load {

using Clock = std::chrono::steady_clock;

// What the clients talk to: the relay (greet, create or join a room of two, then stream) or
// the plain forwarder (paired by the connect data, stream at once).
enum class Target { Relay, Forwarder };

struct LoadPlan {
    Target target = Target::Relay;
    std::uint16_t port = 0;
    std::size_t rooms = 1;   // two clients each
    std::size_t threads = 4; // the pairs are split over them
    double streamHz = 40.0;  // each client's state updates; plus one ping a second
};

// Times in 10-microsecond steps up to 200 ms (later ones count as 200 ms).
class Histogram {
  public:
    Histogram() : buckets_(kBuckets + 1, 0) {}
    void Add(std::chrono::nanoseconds t);
    void Merge(const Histogram& other);
    // The time under which the given share (0 to 1) of the samples lie, in milliseconds.
    double PercentileMs(double share) const;

  private:
    static constexpr std::size_t kBuckets = 20000;
    std::vector<std::uint64_t> buckets_;
    std::uint64_t count_ = 0;
};

struct LoadCounts {
    std::uint64_t due = 0;       // stream packets the clients were to send in the window
    std::uint64_t delivered = 0; // of those, arrived at the partner
    std::size_t lostClients = 0; // connections that ended while streaming
    Histogram latency;           // one way, send to arrival
    Histogram sendLag;           // how late the generator sent against its schedule
    void Merge(const LoadCounts& other);
};

class LoadWorker;

// The clients of one run, on threads of their own from construction: they connect, get into
// their rooms, and stream until Finish.
class LoadRun {
  public:
    explicit LoadRun(const LoadPlan& plan);
    ~LoadRun();
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    // Waits until every client is ready to stream or the deadline passes; the number ready.
    std::size_t AwaitReady(Clock::time_point deadline) const;
    // Packets sent in [from, to) are counted.
    void Measure(Clock::time_point from, Clock::time_point to);
    // Stops the clients and adds up what they counted.
    LoadCounts Finish();

    struct Shared {
        std::atomic<std::size_t> ready{0};
        std::atomic<std::int64_t> from{INT64_MAX};
        std::atomic<std::int64_t> to{INT64_MAX};
        std::atomic<bool> stop{false};
    };

  private:
    Shared shared_;
    std::vector<std::unique_ptr<LoadWorker>> workers_;
    std::vector<std::thread> threads_;
    std::size_t clients_ = 0;
};

} // namespace load
