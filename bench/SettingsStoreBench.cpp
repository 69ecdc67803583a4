#include "core/SettingsStore.hpp"
#include "platform/engine/PlayerPrefs.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// A store file of its own for one benchmark, with the reads kept in memory or not.
class BenchStore {
  public:
    explicit BenchStore(bool readsInMemory) {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        engine::PlayerPrefs::Open(folder_ / "prefs.db");
        SettingsStore::KeepReadsInMemory(readsInMemory);
    }
    ~BenchStore() {
        SettingsStore::KeepReadsInMemory(true);
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

  private:
    std::filesystem::path folder_;
};

// A durable write of a digest-checked integer: the value and its two companions in one batch.
void BM_SettingsStoreWrite(benchmark::State& state) {
    BenchStore store(true);
    int coins = 0;
    for (auto _ : state)
        SettingsStore::SetInt("CoinCount", ++coins);
}
BENCHMARK(BM_SettingsStoreWrite)->Unit(benchmark::kMicrosecond);

// A read of a digest-checked integer: from memory (Arg 1, what the game does), or from the
// store with its digest checked (Arg 0).
void BM_SettingsStoreRead(benchmark::State& state) {
    BenchStore store(state.range(0) != 0);
    SettingsStore::SetInt("CoinCount", 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(SettingsStore::GetInt("CoinCount", 0));
}
BENCHMARK(BM_SettingsStoreRead)->ArgName("memory")->Arg(0)->Arg(1);

} // namespace
