#pragma once

#include "platform/render/Letterbox.hpp"

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
    std::string title = "Quillfang";
    int width = 1280; // pixels
    int height = 720;
    bool fullscreen = false;
    // Width over height of the picture; the window shows it whole, with bars beside or
    // above and below it when the window's shape differs (0: the window's own shape).
    float aspect = 16.0f / 9.0f;
    // The window's icon (a picture file; empty or unreadable: none).
    std::string iconPath{};
};

// The game's desktop window and its SDL renderer. Creating it starts SDL's video; failing
// to (no display) throws std::runtime_error. It feeds the engine: pointer and keys to Input
// (the left button is the primary pointer, y turned to grow upward, positions inside the
// picture), the wheel to Input's scroll, typing to TextInput while a field has the focus, the
// picture's size to Screen, a close to Application::Quit,
// minimising and restoring to the runtime's pause; Application::SendToBackground minimises.
class SdlWindow {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Where the picture sits in the renderer's output, in its pixels.
    const Letterbox& picture() const { return picture_; }
    // Passes the events since the last call to the engine.
    void PumpEvents();
    void Minimise();

  private:
    void UpdateScreenSize();
    void SetIcon(const std::string& path);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    float aspect_ = 0.0f;
    float pixelScaleX_ = 1.0f; // renderer pixels per window coordinate
    float pixelScaleY_ = 1.0f;
    Letterbox picture_;
};

} // namespace engine
