#include "platform/audio/SoundLibrary.hpp"

#include <benchmark/benchmark.h>

namespace {

// Drawing every effect and music clip, as a windowed run does at start-up (in parallel).
void BM_SoundLibraryDrawAll(benchmark::State& state) {
    for (auto _ : state) {
        const engine::SoundLibrary library;
        library.DrawAll();
    }
}
BENCHMARK(BM_SoundLibraryDrawAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread: what it costs in all.
void BM_SoundLibraryDrawAllOneThread(benchmark::State& state) {
    for (auto _ : state) {
        const engine::SoundLibrary library;
        for (const auto& clip : library.clips())
            benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_SoundLibraryDrawAllOneThread)->Unit(benchmark::kMillisecond);

} // namespace
