/*
 * Stores one steady-clock duration per timed call and sorts them only when reporting, so the sort
 * stays out of the measured times.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Per-frame wall times of a benchmark, reported as median_us and p99_us counters.
class FrameStats {
  public:
    template <class Fn> void Time(Fn&& frame) {
        const auto begin = std::chrono::steady_clock::now();
        frame();
        micros_.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        state.counters["median_us"] = micros_[micros_.size() / 2];
        // With 600 samples the index is 600 * 99 / 100 = 594, which leaves five samples above it.
        state.counters["p99_us"] = micros_[std::min(micros_.size() - 1, micros_.size() * 99 / 100)];
    }

  private:
    std::vector<double> micros_;
};
