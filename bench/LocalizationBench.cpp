/*
 * Times the two costs of translated text: loading the language files and looking up one key. Both
 * use the same list of XML files, gathered once per process. The lookup needs a live manager
 * component, so it builds a runtime and a game object around it first and times only the GetText
 * calls.
 */
#include "core/LocalizationManager.hpp"
#include "platform/engine/AssetDir.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

const std::vector<std::filesystem::path>& LanguageFiles() {
    // The static initializer scans the directory on the first call only; later calls return the
    // same list.
    static const std::vector<std::filesystem::path> files = [] {
        std::vector<std::filesystem::path> out;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::AssetDir() / "languages"))
            if (entry.path().extension() == ".xml") out.push_back(entry.path());
        return out;
    }();
    return files;
}

// Reading and parsing every language file, as the manager does when it wakes.
void BM_LoadAllLanguageFiles(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& path : LanguageFiles())
            benchmark::DoNotOptimize(LocalizationManager::LoadLanguage(path));
    state.counters["files"] = static_cast<double>(LanguageFiles().size());
}
BENCHMARK(BM_LoadAllLanguageFiles)->Unit(benchmark::kMillisecond);

// One lookup in the last language of the files, plain and shaped (Arabic).
void GetText(benchmark::State& state, int language) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
    {
        engine::RuntimeOptions options;
        options.dataDir = folder;
        engine::Runtime runtime(options);
        engine::GameObject& go = engine::GameObject::Create("LocalizationManager");
        // The object stays inactive while the component is added, so that languageFiles is filled
        // in before the manager wakes and reads it.
        go.SetActive(false);
        auto& manager = go.AddComponent<LocalizationManager>();
        manager.languageFiles = LanguageFiles();
        go.SetActive(true);
        manager.SetCurrentLanguage(language);
        for (auto _ : state)
            benchmark::DoNotOptimize(manager.GetText("MENU_TITLE"));
    }
    // The inner scope has ended the runtime by now, so its data folder is no longer in use.
    std::filesystem::remove_all(folder);
}
void BM_GetText(benchmark::State& state) {
    GetText(state, 16);
}
void BM_GetTextArabic(benchmark::State& state) {
    GetText(state, 1);
}
BENCHMARK(BM_GetText)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_GetTextArabic)->Unit(benchmark::kNanosecond);

} // namespace
