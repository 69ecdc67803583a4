/*
 * Times what a player waits for: the start up to the main menu, and the change between menu and
 * battle. StartToMenu is given a way to make a renderer and a way to count its frames, so one loop
 * serves both the headless and the windowed run. LoadBetween keeps one runtime and goes back and
 * forth between two scenes. Both work in a temporary folder with a virtual clock and a fixed seed,
 * and mute the log echo until they finish.
 */
#include "app/Game.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/null/NullRenderer.hpp"
#include "platform/render/sdl/SdlRenderer.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// From nothing to the first drawn frame of the main menu: the runtime and its layers, the
// splash's three seconds (on the virtual clock, so only their work counts) and the menu's
// build and first frame. framesShown counts the frames the backend painted.
void StartToMenu(benchmark::State& state,
                 const std::function<std::unique_ptr<engine::Renderer>()>& makeRenderer,
                 const std::function<int(engine::Renderer&)>& framesShown) {
    engine::Debug::SetEcho(false);
    std::random_device random;
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for each iteration means that no start finds data saved by the one before.
        const auto folder =
            std::filesystem::temp_directory_path() /
            ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
        state.ResumeTiming();
        {
            engine::RuntimeOptions options;
            options.dataDir = folder;
            options.virtualClock = true;
            options.seed = 3;
            options.screenWidth = 1280;
            options.screenHeight = 720;
            engine::Runtime runtime(options);
            std::unique_ptr<engine::Renderer> renderer = makeRenderer();
            // Ownership of the renderer moves to the runtime's layers, so this reference is what
            // remains for reading the frame count, and it is valid only inside this scope.
            engine::Renderer& backend = *renderer;
            Game::AddLayers(runtime, std::move(renderer));
            Game::Register();
            Game::Start(runtime, "");
            // A window keeps the splash up until the menu's pictures are ready.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            bool drawn = false;
            // -1 means that the menu has not been seen yet. The count is taken once, just before
            // the first frame that begins in the menu: if it is 180 then, the menu counts as drawn
            // at 181. Frames painted for the splash are left out this way.
            int shownBefore = -1;
            while (!drawn && std::chrono::steady_clock::now() < deadline) {
                const bool menu = engine::SceneManager::GetActiveScene().name == "MainMenu";
                if (menu && shownBefore < 0) shownBefore = framesShown(backend);
                runtime.Frame();
                drawn = menu && framesShown(backend) > shownBefore;
            }
            // Stops the clock before the scope closes, so that tearing down the runtime is not
            // part of the start-up time.
            state.PauseTiming();
            if (!drawn) state.SkipWithError("no main menu drawn");
        }
        std::filesystem::remove_all(folder);
        // Leaves before ResumeTiming, which must not be called once an error has been set.
        if (state.error_occurred()) break;
        state.ResumeTiming();
    }
    engine::Debug::SetEcho(true);
}

void BM_StartupToMenuHeadless(benchmark::State& state) {
    StartToMenu(
        state, [] { return std::make_unique<engine::NullRenderer>(); },
        [](engine::Renderer& r) {
            // The cast holds because the lambda above makes the renderer; the two lambdas must
            // name the same type.
            return static_cast<engine::NullRenderer&>(r).framesPresented();
        });
}
BENCHMARK(BM_StartupToMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same in a window, where a display exists.
void BM_StartupToMenuWindow(benchmark::State& state) {
    // Checks for an X11 or Wayland display before anything is built, so a machine without one
    // reports a skip.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    StartToMenu(
        state,
        [] {
            return std::make_unique<engine::SdlRenderer>(
                engine::WindowOptions{"Quillfang", 1280, 720, false});
        },
        [](engine::Renderer& r) { return static_cast<engine::SdlRenderer&>(r).framesShown(); });
}
BENCHMARK(BM_StartupToMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// Loading a scene from another: destroying the old one, building the new one and its first
// frame, headless.
void LoadBetween(benchmark::State& state, const char* from, const char* to) {
    engine::Debug::SetEcho(false);
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillfang-bench-" + std::to_string(random()) + std::to_string(random()));
    {
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.virtualClock = true;
        options.seed = 3;
        engine::Runtime runtime(options);
        Game::AddLayers(runtime, std::make_unique<engine::NullRenderer>());
        Game::Register();
        Game::Start(runtime, from);
        // Lets the first scene run for 30 frames, so that its own start does not weigh on the
        // first measurement.
        for (int i = 0; i < 30; ++i)
            runtime.Frame();
        for (auto _ : state) {
            engine::SceneManager::LoadScene(to);
            runtime.Frame();
            runtime.Frame();
            state.PauseTiming();
            // The way back and ten frames of settling run with the clock stopped, so each
            // iteration starts from the same scene and only one direction is measured.
            engine::SceneManager::LoadScene(from);
            for (int i = 0; i < 10; ++i)
                runtime.Frame();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
    engine::Debug::SetEcho(true);
}

void BM_LoadBattleFromMenu(benchmark::State& state) {
    LoadBetween(state, "MainMenu", "SingleMain");
}
BENCHMARK(BM_LoadBattleFromMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadMenuFromBattle(benchmark::State& state) {
    LoadBetween(state, "SingleMain", "MainMenu");
}
BENCHMARK(BM_LoadMenuFromBattle)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
