#pragma once

#include "platform/engine/Runtime.hpp"
#include "platform/render/Renderer.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// What the command line asks for.
struct LaunchOptions {
    bool headless = false;
    bool realtime = false;        // headless frames paced by the wall clock
    std::optional<double> runFor; // game seconds (headless) or wall seconds
    std::filesystem::path dataDir;
    std::filesystem::path configFile;
    std::string scene; // loaded in place of the main menu
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool help = false;
    std::filesystem::path frameLog; // one line per frame (see FrameLog); empty: none
};

class Game {
  public:
    // Parses the command line; an error text when it is wrong.
    static std::optional<std::string> ParseCommandLine(int argc, const char* const* argv,
                                                       LaunchOptions& out);
    static std::string Usage();
    // Why dir cannot serve as the data folder (creating it if missing), or nullopt. A folder
    // that exists but cannot be written is usable: the stored settings then live in memory.
    static std::optional<std::string> DataDirProblem(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/quillfang, or ~/.local/share/quillfang.
    static std::filesystem::path DefaultDataDir();
    // Registers every scene and template of the game.
    static void Register();
    // Adds the layers the frame loop drives: rendering through the given backend (the
    // window, or the null backend of headless runs and tests), then the interface, then
    // sound (the device on the wall clock, the recorder on the virtual clock).
    static void AddLayers(engine::Runtime& runtime, std::unique_ptr<engine::Renderer> renderer);
    // Loads the start-up scene; with a scene name, runs the start-up scene's first frame
    // (its long-lived controllers wake and start) and then loads that scene instead of
    // waiting for the splash.
    static void Start(engine::Runtime& runtime, const std::string& scene);
    // Runs the game as the options say; the process exit code.
    static int Run(const LaunchOptions& options);
};
