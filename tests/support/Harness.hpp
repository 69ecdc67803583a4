#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/null/NullRenderer.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A fresh folder under the system temporary folder, removed when it goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Boots the engine headless on a virtual clock (60 frames, 50 physics steps per game
// second) with a fixed seed and a data folder of its own, and drives it like a player.
class Harness {
  public:
    struct Options {
        bool game = true; // register the game's scenes and templates
        std::uint64_t seed = 7;
        int width = 1920;
        int height = 1080;
        std::filesystem::path dataDir; // empty: a fresh temporary folder
        // How the null backend measures text; empty: its fixed glyph proportions.
        engine::NullRenderer::Measure measureText;
    };
    // The engine alone, without the game's scenes.
    static Options EngineOnly() {
        Options o;
        o.game = false;
        return o;
    }
    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();

    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The game's start-up road: the splash scene, or the splash's controllers and then
    // the named scene in place of the main menu.
    void Start(const std::string& scene = "");
    // Loads a scene and runs the frame that applies the load.
    void LoadScene(std::string_view name);
    void Step(int frames = 1);
    void RunFor(double seconds);
    // Closes this run and starts a new one on the same data folder (a restart).
    void Restart();

    // Pointer input at world points, through the main camera.
    void Touch(engine::Vector3 world);
    void Drag(engine::Vector3 world);
    void Release(engine::Vector3 world);
    void PressKey(engine::KeyCode key);
    void ReleaseKey(engine::KeyCode key);

    // Presses the Button (or other control: toggle, dropdown, field) at the path as a player
    // would: the pointer goes down at the centre of its face and comes up there a frame
    // later. Fails the test when there is no active, interactable control there or another
    // element covers that point.
    void Press(std::string_view path);
    // Typed text for the focused input field, then one frame.
    void Type(std::string_view text);
    // Return in the focused input field, then one frame.
    void Submit();

    // What the null backend painted in the last frame, and the names of the sprites and the
    // texts in it, in painting order.
    const engine::DrawList& DrawnFrame() const;
    std::vector<std::string> DrawnSprites() const;
    std::vector<std::string> DrawnTexts() const;

    // A live active object by name or path.
    engine::GameObject* Find(std::string_view path) const;
    std::string activeScene() const;

    const std::vector<std::string>& log() const { return log_; }
    bool LogContains(std::string_view text) const;
    int errorCount() const;

  private:
    void Boot();
    engine::Vector2 ToScreen(engine::Vector3 world) const;

    Options options_;
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::string> log_;
};

} // namespace testing_support
