#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// A durable write of a digest-checked integer followed by its read, on a store file.
void BM_SettingsStoreSetIntThenGetInt(benchmark::State& state) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    engine::PlayerPrefs::Open(folder / "prefs.db");
    int coins = 0;
    for (auto _ : state) {
        SettingsStore::SetInt("CoinCount", ++coins);
        benchmark::DoNotOptimize(SettingsStore::GetInt("CoinCount", 0));
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsStoreSetIntThenGetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
