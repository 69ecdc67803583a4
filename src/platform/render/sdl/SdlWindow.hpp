#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct WindowOptions {
    std::string title = "Quillfang";
    int width = 1280; // pixels
    int height = 720;
    bool fullscreen = false;
};

// The game's desktop window and its SDL renderer. Creating it starts SDL's video; failing
// to (no display) throws std::runtime_error. It feeds the engine: pointer and keys to Input
// (the left button is the primary pointer, y turned to grow upward), typing to TextInput
// while a field has the focus, the window's size to Screen, a close to Application::Quit,
// minimising and restoring to the runtime's pause; Application::SendToBackground minimises.
class SdlWindow {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Passes the events since the last call to the engine.
    void PumpEvents();
    void Minimise();

  private:
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    float pixelScaleX_ = 1.0f; // renderer pixels per window coordinate
    float pixelScaleY_ = 1.0f;
    int pixelHeight_ = 720;
};

} // namespace engine
