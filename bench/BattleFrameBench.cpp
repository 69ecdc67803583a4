#include "BenchBattle.hpp"
#include "FrameStats.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWarmFrames = 120;
constexpr int kFrames = 600;

// archers archers spread over the right half, and about arrows enemy arrows kept in flight.
void RunBattle(benchmark::State& state, int archers, int arrows) {
    BenchBattle battle;
    battle.ClearArchers();
    for (int i = 0; i < archers; ++i)
        battle.AddArcher({1.5f + 6.5f * static_cast<float>(i % 10) / 9.0f,
                          -2.2f + 0.9f * static_cast<float>(i / 10), 0.0f});
    for (int i = 0; i < kWarmFrames; ++i) {
        battle.KeepArrowsInFlight(arrows);
        battle.Frame();
    }
    FrameStats stats;
    int frame = 0;
    long long flying = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.KeepArrowsInFlight(arrows);
        flying += battle.arrowsInFlight();
        if (++frame % 60 == 0) battle.PullOutArrows();
        state.ResumeTiming();
        stats.Time([&] { battle.Frame(); });
    }
    stats.Report(state);
    state.counters["arrows_in_flight"] = static_cast<double>(flying) / std::max(1, frame);
}

// The frame's cost per archer: the fitted slope (BigO) over 1 to 40 archers, no extra arrows.
void BM_BattleFrameArchers(benchmark::State& state) {
    const int archers = static_cast<int>(state.range(0));
    RunBattle(state, archers, 0);
    state.SetComplexityN(archers);
}
BENCHMARK(BM_BattleFrameArchers)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Complexity(benchmark::oN);

// The frame's cost per arrow in flight: the fitted slope over 10 to 160 arrows, one archer
// (BM_BattleFrameArchers/1 is the same battle without them).
void BM_BattleFrameArrows(benchmark::State& state) {
    const int arrows = static_cast<int>(state.range(0));
    RunBattle(state, 1, arrows);
    state.SetComplexityN(arrows);
}
BENCHMARK(BM_BattleFrameArrows)
    ->Arg(10)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Complexity(benchmark::oN);

// A frame while the player holds the bow drawn and moves the pointer: the pull, the bow and
// the dotted preview are rebuilt every frame.
void BM_BattleFrameWhileAiming(benchmark::State& state) {
    BenchBattle battle;
    for (int i = 0; i < kWarmFrames; ++i)
        battle.Frame();
    const engine::Vector3 press{-3.0f, -2.0f, 0.0f};
    battle.Pointer(engine::InputEvent::Type::PointerDown, press);
    battle.Frame();
    FrameStats stats;
    int frame = 0;
    for (auto _ : state) {
        const float sway = static_cast<float>(frame++ % 40) / 40.0f;
        battle.Pointer(engine::InputEvent::Type::PointerMove,
                       press - engine::Vector3{1.2f, 0.3f + 0.6f * sway, 0.0f});
        stats.Time([&] { battle.Frame(); });
        if (frame % 60 == 0) {
            state.PauseTiming();
            battle.PullOutArrows();
            state.ResumeTiming();
        }
    }
    stats.Report(state);
    state.counters["aiming"] = battle.gm().activeArrow ? 1.0 : 0.0;
}
BENCHMARK(BM_BattleFrameWhileAiming)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

} // namespace
