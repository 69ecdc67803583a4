#include "app/Game.hpp"
#include "battle/GameManager.hpp"
#include "battle/creatures/BatBehaviour.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/null/NullRenderer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kCreatures[] = {"Single/Bat", "Single/Raven", "Single/Dragon"};
constexpr size_t kFlying = 6;

// One frame of a boss-dragon level at its busiest: the dragon cycling and breathing its
// fireballs, with six bats, ravens and small dragons in the air at all times (a new one
// replaces each that is shot or flies off). The player cannot fall.
void BM_BattleFrameWithCreaturesAndDragon(benchmark::State& state) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    engine::Debug::SetEcho(false);
    {
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.virtualClock = true;
        options.screenWidth = 1920;
        options.screenHeight = 1080;
        options.seed = 7;
        engine::Runtime runtime(options);
        Game::AddLayers(runtime, std::make_unique<engine::NullRenderer>());
        Game::Register();
        engine::PlayerPrefs::SetInt("vis_bat", 1);
        Game::Start(runtime, "SingleMain");
        runtime.Frame();
        InventoryController& inv = *InventoryController::instance();
        inv.campaignMode = true;
        inv.campaignIslandNo = 2;
        inv.campaignLevel = 34;
        for (int i = 0; i < 3; ++i)
            runtime.Frame();
        GameManager& gm = *GameManager::instance();
        if (!engine::FindObjectOfType<DragonBehaviour>()) state.SkipWithError("no dragon came");

        size_t next = 0;
        auto topUp = [&] {
            while (engine::FindObjectsOfType<BatBehaviour>().size() < kFlying)
                engine::Instantiate(*engine::Resources::Load(kCreatures[next++ % 3]));
        };
        topUp();
        for (int i = 0; i < 240; ++i)
            runtime.Frame();

        std::vector<double> micros;
        int frame = 0;
        for (auto _ : state) {
            gm.playerHealth = 200;
            const auto begin = std::chrono::steady_clock::now();
            runtime.Frame();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            if (++frame % 30 == 0) {
                state.PauseTiming();
                topUp();
                state.ResumeTiming();
            }
        }
        std::sort(micros.begin(), micros.end());
        if (!micros.empty()) {
            state.counters["creatures"] =
                static_cast<double>(engine::FindObjectsOfType<BatBehaviour>().size());
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] =
                micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        }
        inv.campaignMode = false;
    }
    engine::Debug::SetEcho(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BattleFrameWithCreaturesAndDragon)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
