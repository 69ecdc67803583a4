/*
 * Turns the command line into LaunchOptions and runs the game from them. Run checks the data
 * folder first, builds the runtime, adds the layers and registers the scenes; only then can it
 * check the --scene name, enter the start-up scene and drive the frame loop. Problems with
 * folders, assets, the scene name or the frame log end with exit code 2, a missing window or a bad
 * rig with 1, and a run that quits or reaches its time limit with 0.
 */
#include "app/Game.hpp"

#include "app/FrameLog.hpp"
#include "app/StoreNotice.hpp"

#include "archery/FigureRig.hpp"
#include "battle/BattleScenes.hpp"
#include "menus/MenuScenes.hpp"
#include "online/OnlineScenes.hpp"
#include "online/PeerTable.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/AssetDir.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/render/null/NullRenderer.hpp"
#include "platform/render/sdl/SdlRenderer.hpp"
#include "platform/ui/UiModule.hpp"
#include "practice/PracticeScenes.hpp"
#include "services/StartupScenes.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {
// The whole text has to be the number: for "1.5x" from_chars stops at the x, so ptr is not end and
// the result is false. Empty text fails too. "inf" and "nan" do parse, so the caller has to check
// for finite values.
bool ParseNumber(std::string_view text, double& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
// An unsigned target makes from_chars refuse a minus sign, and a value beyond 64 bits comes back
// as an error, not wrapped.
bool ParseNumber(std::string_view text, std::uint64_t& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
// For "1280x720" the x is at index 4, so w is read from "1280" and h from "720". Each half must be
// used up entirely, so "1x2x3" fails at the second x. w and h may already be changed when this
// returns false.
bool ParseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto* mid = text.data() + x;
    const auto* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), mid, w);
    auto b = std::from_chars(mid + 1, end, h);
    return a.ec == std::errc{} && a.ptr == mid && b.ec == std::errc{} && b.ptr == end && w > 0 &&
           h > 0;
}
} // namespace

std::string Game::Usage() {
    return "usage: quillfang [options]\n"
           "  --headless          run without a window, on a virtual clock, as fast as possible\n"
           "  --realtime          with --headless: keep the virtual clock at wall-clock pace\n"
           "                      (for online play)\n"
           "  --run-for SECONDS   stop after this many seconds of game time\n"
           "  --data-dir DIR      where stored settings and downloads live\n"
           "  --config FILE       configuration file (default: DIR/quillfang.ini)\n"
           "  --scene NAME        open this scene in place of the main menu\n"
           "  --window WxH        window size in pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen\n"
           "  --seed N            seed of the random generator\n"
           "  --frame-log FILE    write each frame's number, scene, wall and game-thread\n"
           "                      milliseconds to FILE, one line per frame\n"
           "  --help              show this text\n";
}

// Stops at the first wrong argument, with the options before it already stored in out, so out is
// only meaningful when nullopt comes back. A repeated option overwrites its earlier value.
std::optional<std::string> Game::ParseCommandLine(int argc, const char* const* argv,
                                                  LaunchOptions& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option of its own. The value is taken whatever it looks like, even with
        // leading dashes.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--realtime") {
            out.realtime = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted here; Run does not look at it, so showing Usage is up to the caller.
            out.help = true;
        } else if (arg == "--run-for") {
            double s = 0;
            // The finite check turns away "inf" and "nan", which parse as numbers. Zero is
            // accepted and ends the loop before its first frame.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                return "--run-for needs seconds";
            out.runFor = s;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir needs a folder";
            out.dataDir = std::string(v);
        } else if (arg == "--frame-log") {
            if (!value(v)) return "--frame-log needs a file";
            out.frameLog = std::string(v);
        } else if (arg == "--config") {
            if (!value(v) || v.empty()) return "--config needs a file";
            out.configFile = std::string(v);
        } else if (arg == "--scene") {
            if (!value(v)) return "--scene needs a scene name";
            out.scene = std::string(v);
        } else if (arg == "--window") {
            if (!value(v) || !ParseSize(v, out.width, out.height))
                return "--window needs a size such as 1280x720";
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, out.seed)) return "--seed needs a number";
            // Tells an explicit --seed 0 from no seed at all, since both leave seed at 0.
            out.seedGiven = true;
        } else {
            return "unknown option " + std::string(arg);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Game::DataDirProblem(const std::filesystem::path& dir) {
    // The error_code overloads report failure without throwing. A folder that already exists is no
    // error for create_directories.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot use " + dir.string() + " as the data folder: " + error.message();
    if (!std::filesystem::is_directory(dir, error))
        return "cannot use " + dir.string() + " as the data folder: it is not a folder";
    return std::nullopt;
}

std::filesystem::path Game::DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a path
    // relative to the working directory. That kind of place is used only when HOME gives nothing
    // either.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quillfang";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillfang";
    return std::filesystem::current_path() / "quillfang-data";
}

void Game::Register() {
    RegisterStartupScenes();
    RegisterMenuScenes();
    RegisterBattleScenes();
    RegisterOnlineScenes();
    RegisterPracticeScenes();
}

// Takes over the renderer. The runtime's options must already hold the right clock, because the
// sound output is chosen from them here.
void Game::AddLayers(engine::Runtime& runtime, std::unique_ptr<engine::Renderer> renderer) {
    engine::PhysicsModule::Install(runtime);
    runtime.AddModule(std::make_unique<engine::RenderModule>(std::move(renderer)));
    runtime.AddModule(std::make_unique<engine::UiModule>());
    // Sound goes to the device only on the wall clock; virtual-clock runs record it.
    runtime.AddModule(std::make_unique<engine::Audio>(runtime.options().virtualClock
                                                          ? engine::Audio::Output::Recording
                                                          : engine::Audio::Output::Device));
    auto realtime = std::make_unique<engine::Realtime>();
    // The rules go in while the pointer still owns the module; after the move below it is null.
    PeerTable::Install(realtime->rules());
    runtime.AddModule(std::move(realtime));
}

void Game::Start(engine::Runtime& runtime, const std::string& scene) {
    runtime.Boot("SplashScreen");
    StoreNotice::AddIfNeeded();
    if (scene.empty()) return;
    // This frame runs outside the loop in Run, so it is neither paced nor written to the frame
    // log.
    runtime.Frame();
    engine::SceneManager::LoadScene(scene);
}

int Game::Run(const LaunchOptions& options) {
    engine::RuntimeOptions ro;
    ro.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    // Comes before the runtime is built, so an unusable folder ends the run with plain text on
    // stderr.
    if (const auto problem = DataDirProblem(ro.dataDir)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 2;
    }
    ro.configFile = options.configFile;
    ro.virtualClock = options.headless;
    ro.screenWidth = options.width;
    ro.screenHeight = options.height;
    // Without --seed the clock's tick count is used, so runs differ; a given seed is passed on
    // unchanged.
    ro.seed = options.seedGiven ? options.seed
                                : static_cast<std::uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Runtime runtime(ro);
    if (const auto problem = engine::AssetDirProblem()) {
        engine::Debug::LogError(*problem);
        return 2;
    }
    std::unique_ptr<engine::Renderer> renderer;
    if (options.headless) {
        renderer = std::make_unique<engine::NullRenderer>();
    } else {
        // Only a runtime_error from opening the window is turned into a message and exit code 1;
        // other exceptions leave Run.
        try {
            renderer = std::make_unique<engine::SdlRenderer>(engine::WindowOptions{
                "Quillfang", options.width, options.height, options.fullscreen});
        } catch (const std::runtime_error& e) {
            engine::Debug::LogError(std::string(e.what()) + " (--headless runs without one)");
            return 1;
        }
    }
    AddLayers(runtime, std::move(renderer));
    Register();
    try {
        // Loads the rig now, so that a broken rig file stops the program here with its message and
        // not when the first figure is built.
        FigureRig::Get();
    } catch (const RigError& e) {
        engine::Debug::LogError(e.what());
        return 1;
    }
    // Has to follow Register, which fills in the names this asks for. An empty name means the
    // normal start and is not checked.
    if (!options.scene.empty() && !engine::SceneManager::IsRegistered(options.scene)) {
        engine::Debug::LogError("no scene named " + options.scene);
        return 2;
    }
    std::optional<FrameLog> frameLog;
    if (!options.frameLog.empty()) {
        try {
            frameLog.emplace(options.frameLog);
        } catch (const std::runtime_error& e) {
            engine::Debug::LogError(e.what());
            return 2;
        }
    }
    Start(runtime, options.scene);

    // A --realtime headless run sleeps each virtual frame out on the wall clock.
    const auto frameBudget = std::chrono::duration<double>(
        options.headless ? 1.0 / 60.0 : 1.0 / std::max(1, engine::Application::targetFrameRate()));
    // The frame budget is worked out once, before the loop. A target rate of 60 gives about 16.7
    // ms, and std::max turns a rate of zero or less into 1, which keeps the division valid.
    while (!engine::Application::quitRequested()) {
        // The small tolerance absorbs rounding in the summed frame times: with --run-for 1 and a
        // clock at 0.9999999999 the loop stops here instead of running one frame more.
        if (options.runFor && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options.runFor) break;
        const auto begin = std::chrono::steady_clock::now();
        if (frameLog) frameLog->Begin();
        // Copied before the frame because the frame may switch scenes; the log line then names the
        // scene the frame began in. Without a log the lookup is skipped.
        const std::string scene = frameLog ? engine::SceneManager::GetActiveScene().name : "";
        runtime.Frame();
        // Sleeps until a fixed point, so a frame that worked 5 ms of a 16.7 ms budget waits about
        // 11.7 ms, and one that ran over does not wait. Each frame starts from a fresh begin, so
        // lost time is not caught up.
        if (!options.headless || options.realtime)
            std::this_thread::sleep_until(begin + frameBudget);
        // Called after the sleep, so the wait falls within the frame's wall time but adds next to
        // nothing to its processor time.
        if (frameLog) frameLog->End(engine::Time::frameCount(), scene);
    }
    return 0;
}
