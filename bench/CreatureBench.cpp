#include "BenchBattle.hpp"
#include "FrameStats.hpp"

#include "battle/creatures/BatBehaviour.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Template.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kCreatures[] = {"Single/Bat", "Single/Raven", "Single/Dragon"};
constexpr size_t kFlying = 6;
constexpr int kWarmFrames = 240;

// A battle frame with the boss dragon cycling and breathing its fireballs, and six bats,
// ravens and small dragons in the air at all times (a new one replaces each that flies off).
void BM_BattleFrameWithCreaturesAndDragon(benchmark::State& state) {
    BenchBattle battle;
    engine::PlayerPrefs::SetInt("vis_bat", 1); // no new-kind card stops the battle
    battle.ClearArchers();
    battle.gm().InstantiateDragon();
    size_t next = 0;
    auto topUp = [&] {
        while (engine::FindObjectsOfType<BatBehaviour>().size() < kFlying)
            engine::Instantiate(*engine::Resources::Load(kCreatures[next++ % 3]));
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        topUp();
        battle.Frame();
    }
    if (!engine::FindObjectOfType<DragonBehaviour>()) state.SkipWithError("no dragon came");
    FrameStats stats;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        if (++frame % 60 == 0) battle.PullOutArrows();
        state.ResumeTiming();
        stats.Time([&] { battle.Frame(); });
    }
    stats.Report(state);
    state.counters["creatures"] =
        static_cast<double>(engine::FindObjectsOfType<BatBehaviour>().size());
}
BENCHMARK(BM_BattleFrameWithCreaturesAndDragon)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
