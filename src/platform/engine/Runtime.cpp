/*
 * Drives one engine run. The constructor makes this object the current runtime and resets the
 * static state (configuration, random, screen, time, input) before a scene is loaded; Boot then
 * loads the first scene and Frame runs the loop. Frame advances the clock first, so that what
 * follows sees the new Time values, and then lets the modules and the world take turns in a fixed
 * order.
 */
#include "platform/engine/Runtime.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/Time.hpp"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;
constexpr double kStepEpsilon = 1e-9;
} // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_runtime) throw std::logic_error("a runtime is already running");
    g_runtime = this;
    if (options_.virtualClock)
        clock_ = std::make_unique<VirtualClock>();
    else
        clock_ = std::make_unique<WallClock>();
    const auto cache = options_.dataDir / "cache";
    std::error_code folderError;
    std::filesystem::create_directories(cache, folderError);
    if (folderError)
        Debug::LogError("cannot create " + cache.string() + ": " + folderError.message());
    Application::SetPaths(options_.dataDir.string(), cache.string());
    Application::ResetQuit();
    Config::Clear();
    Config::Load(options_.configFile.empty() ? options_.dataDir / "quillfang.ini"
                                             : options_.configFile);
    PlayerPrefs::Open(options_.dataDir / "settings.sqlite");
    Random::InitState(options_.seed);
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    Time::state() = Time::State{};
    Input::Reset();
}

Runtime::~Runtime() {
    // Objects go first, while the modules, the settings store and Current() are still there for
    // code that runs during their destruction.
    world_.DestroyAll();
    modules_.clear();
    EventSystem::SetHitTest({});
    PlayerPrefs::Close();
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_runtime) throw std::logic_error("no runtime is running");
    return *g_runtime;
}

void Runtime::AddModule(std::unique_ptr<Module> module) {
    modules_.push_back(std::move(module));
}

void Runtime::Boot(std::string_view scene) {
    world_.RequestLoad(scene, nullptr);
    // Applies the request just made at once, without waiting for a Frame call.
    world_.EndOfFrame();
}

void Runtime::Frame() {
    auto& t = Time::state();
    const double dt = clock_->NextDelta();
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.time += dt * t.timeScale;
    t.unscaledTime += dt;
    ++t.frameCount;

    // The loop reads size() again each round, so a module added by a hook joins the same pass;
    // push_back could invalidate the iterators of a range-for.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->PumpEvents();
    Input::BeginFrame(Screen::width(), Screen::height());
    for (size_t i = 0; i < modules_.size(); ++i) // a hook may add a module
        modules_[i]->BeginFrame();

    world_.RunPendingStarts();
    accumulator_ += dt * t.timeScale;
    // With dt 0.05, time scale 1 and a step of 0.02, two steps run and 0.01 stays for the next
    // frame. The epsilon lets a sum that rounding left just under a whole step still count.
    while (accumulator_ + kStepEpsilon >= t.fixedDeltaTime) {
        accumulator_ -= t.fixedDeltaTime;
        t.inFixedStep = true;
        world_.RunPendingStarts();
        world_.FixedUpdate();
        for (size_t i = 0; i < modules_.size(); ++i) // a hook may add a module
            modules_[i]->FixedStep(t.fixedDeltaTime);
        world_.ResumeFixedRoutines();
        t.inFixedStep = false;
    }

    world_.RunPendingStarts();
    world_.Update();
    world_.ResumeRoutines();
    world_.RunInvokes();
    world_.LateUpdate();
    for (size_t i = 0; i < modules_.size(); ++i) // a hook may add a module
        modules_[i]->Render();
    world_.EndOfFrame();
    for (size_t i = 0; i < modules_.size(); ++i) // a hook may add a module
        modules_[i]->EndFrame();
}

void Runtime::SetPaused(bool paused) {
    world_.SendApplicationPause(paused);
}

} // namespace engine
