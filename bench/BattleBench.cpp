#include "app/Game.hpp"
#include "battle/EndlessWaveTable.hpp"
#include "battle/GameManager.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Runtime.hpp"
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

// Removes the enemy arrows stuck in the player, so the battle stays the same size.
void PullOutArrows(GameManager& gm) {
    for (engine::Transform* part : gm.player->transform().children())
        for (engine::Transform* stuck : std::vector(part->children()))
            if (stuck->gameObject().CompareTag("EnemyArrow")) engine::Destroy(stuck->gameObject());
}

// One frame (input, physics steps, updates, routines, drawing to the null backend) of the
// endless battle at its fullest: the wave of five archers of a score above 250, all shooting.
// The player cannot fall, so the battle goes on as long as the benchmark runs.
void BM_BattleFrameWithFullestWave(benchmark::State& state) {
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
        Game::Start(runtime, "SingleMain");
        runtime.Frame();
        InventoryController::instance()->currentCharacter = CharacterType::Bogatyr;
        InventoryController::instance()->currentItems = {ItemType::Yorick_Skull};
        for (int i = 0; i < 3; ++i)
            runtime.Frame();
        GameManager& gm = *GameManager::instance();
        for (const auto& archer : gm.activeEnemies)
            if (archer) engine::Destroy(*archer);
        runtime.Frame();
        gm.score = 251;
        gm.activeEnemies.clear();
        gm.availableSpawnIndexes = {0, 1, 2, 3, 4};
        gm.InstantiateActiveEnemies();
        if (gm.activeEnemies.size() != static_cast<size_t>(EndlessWaveTable::MaxArchers()))
            state.SkipWithError("the fullest wave did not spawn");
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
            if (++frame % 60 == 0) {
                state.PauseTiming();
                PullOutArrows(gm);
                state.ResumeTiming();
            }
        }
        std::sort(micros.begin(), micros.end());
        if (!micros.empty()) {
            const auto standing = std::count_if(gm.activeEnemies.begin(), gm.activeEnemies.end(),
                                                [](const auto& archer) { return bool(archer); });
            state.counters["archers"] = static_cast<double>(standing);
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] =
                micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        }
    }
    engine::Debug::SetEcho(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BattleFrameWithFullestWave)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
