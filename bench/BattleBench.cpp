#include "BenchBattle.hpp"
#include "FrameStats.hpp"

#include "battle/enemies/EndlessWaveTable.hpp"
#include "core/SettingsStore.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One frame (input, physics steps, updates, routines, drawing to the null backend) of the
// endless battle at its fullest: the wave of five archers of a score above 250, all shooting.
// memory:1 is the game; memory:0 reads every stored setting from the store, for comparison.
void BM_BattleFrameWithFullestWave(benchmark::State& state) {
    BenchBattle battle;
    SettingsStore::KeepReadsInMemory(state.range(0) != 0);
    GameManager& gm = battle.gm();
    battle.ClearArchers();
    gm.score = 251;
    gm.availableSpawnIndexes = {0, 1, 2, 3, 4};
    gm.InstantiateActiveEnemies();
    if (gm.activeEnemies.size() != static_cast<size_t>(EndlessWaveTable::MaxArchers()))
        state.SkipWithError("the fullest wave did not spawn");
    for (int i = 0; i < 240; ++i)
        battle.Frame();

    FrameStats stats;
    int frame = 0;
    for (auto _ : state) {
        stats.Time([&] { battle.Frame(); });
        if (++frame % 60 == 0) {
            state.PauseTiming();
            battle.PullOutArrows();
            state.ResumeTiming();
        }
    }
    SettingsStore::KeepReadsInMemory(true);
    stats.Report(state);
    state.counters["archers"] = static_cast<double>(std::count_if(
        gm.activeEnemies.begin(), gm.activeEnemies.end(), [](const auto& a) { return bool(a); }));
}
BENCHMARK(BM_BattleFrameWithFullestWave)
    ->ArgName("memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

} // namespace
