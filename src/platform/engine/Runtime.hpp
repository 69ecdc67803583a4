#pragma once

#include "platform/engine/Clock.hpp"
#include "platform/engine/Module.hpp"
#include "platform/engine/World.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RuntimeOptions {
    std::filesystem::path dataDir;    // stored settings and downloads; created when missing
    std::filesystem::path configFile; // empty: dataDir / "quillfang.ini"
    bool virtualClock = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::uint64_t seed = 1;
};

// One run of the engine: the world, the clock, the layers and the frame loop.
// Constructing it opens the stored settings and the configuration; destroying it frees
// every object and closes the store.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    World& world() { return world_; }
    const RuntimeOptions& options() const { return options_; }

    void AddModule(std::unique_ptr<Module> module);
    template <class T> T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Loads the first scene now (not at the end of a frame).
    void Boot(std::string_view scene);
    // One frame: input, physics steps at fixedDeltaTime, Update, routines, calls by name,
    // LateUpdate, render, end-of-frame destruction and scene load.
    void Frame();
    void SetPaused(bool paused);

  private:
    RuntimeOptions options_;
    std::unique_ptr<Clock> clock_;
    World world_;
    std::vector<std::unique_ptr<Module>> modules_;
    double accumulator_ = 0.0;
};

} // namespace engine
