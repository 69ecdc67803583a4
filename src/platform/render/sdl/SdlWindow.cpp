/*
 * Opens a window with a renderer and turns SDL's events into the engine's own. The constructor
 * brings up the video subsystem, the window and the renderer in that order, then installs two
 * handlers and measures the picture; the destructor takes these down in reverse. UpdateScreenSize
 * stores the pixel scales and the picture's rectangle, which PumpEvents reads to place the
 * pointer. Events are handled in SDL's order, so a size change affects the pointer events after
 * it.
 */
#include "platform/render/sdl/SdlWindow.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/TextInput.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {
// Keys without a counterpart give nullopt, and PumpEvents drops them. Android's back key counts as
// Escape, and the keypad's Enter as Return.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_F1:
        return KeyCode::F1;
    default:
        return std::nullopt;
    }
}
} // namespace

// The destructor does not run when a constructor throws, so each failure path here releases what
// was opened before it.
SdlWindow::SdlWindow(const WindowOptions& options) : aspect_(options.aspect) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create any; "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        // Copied first, because the clean-up calls may overwrite SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    SetIcon(options.iconPath);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated, vsynced renderer, drawing falls back to the software one, which is
    // not asked to wait for vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + error);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL can start with text input already on; it stays off until TextInput's handler turns it
    // on.
    SDL_StopTextInput();
    TextInput::SetActivationHandler([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    // The handler holds a bare pointer to this window, so the destructor has to clear it.
    Application::SetBackgroundHandler([this] { Minimise(); });
    // Needs the renderer, and comes before the log line, which prints the size it sets.
    UpdateScreenSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Debug::Log(std::string("window open: ") + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()) + " (" + info.name + ")");
}

SdlWindow::~SdlWindow() {
    Application::SetBackgroundHandler({});
    TextInput::SetActivationHandler({});
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Minimise() {
    SDL_MinimizeWindow(window_);
}

void SdlWindow::SetIcon(const std::string& path) {
    if (path.empty()) return;
    constexpr int kIconSide = 128;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the picture
    // could be read.
    SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, kIconSide, kIconSide) : nullptr;
    if (file) SDL_RWclose(file);
    if (!icon) {
        Debug::LogWarning("cannot read the window icon " + path + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(icon);
}

void SdlWindow::UpdateScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    // An empty output keeps the last scales and picture, so nothing is fitted to a zero size.
    if (w <= 0 || h <= 0) return;
    // On a high-density display the output has more pixels than the window has coordinates: 2560
    // over 1280 gives 2.
    pixelScaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    pixelScaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    picture_ = Letterbox::Fit(w, h, aspect_);
    Screen::SetSize(picture_.width, picture_.height);
}

void SdlWindow::PumpEvents() {
    // Scales window coordinates to output pixels, then measures from the picture's bottom left
    // corner. With scale 2 and a picture at x 0, y 150, height 900, the point (100, 100) becomes x
    // 200 and y 1050 - 200 = 850. Points on the bars fall outside the picture's range.
    auto toScreen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * pixelScaleX_ - static_cast<float>(picture_.x),
                       static_cast<float>(picture_.y + picture_.height) -
                           static_cast<float>(y) * pixelScaleY_};
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Runtime::Current().SetPaused(true);
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Runtime::Current().SetPaused(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT)
                Input::Queue({InputEvent::Type::PointerDown, toScreen(ev.button.x, ev.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT)
                Input::Queue({InputEvent::Type::PointerUp, toScreen(ev.button.x, ev.button.y)});
            break;
        case SDL_MOUSEMOTION:
            Input::Queue({InputEvent::Type::PointerMove, toScreen(ev.motion.x, ev.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports negated amounts; multiplying by -1 turns them back.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent e{InputEvent::Type::Scroll, toScreen(x, y)};
            e.scroll = Vector2{ev.wheel.preciseX, ev.wheel.preciseY} * flip;
            Input::Queue(e);
            break;
        }
        case SDL_TEXTINPUT:
            TextInput::Queue({TextEdit::Kind::Insert, ev.text.text});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = ev.type == SDL_KEYDOWN;
            const SDL_Keycode key = ev.key.keysym.sym;
            if (TextInput::active() && key != SDLK_ESCAPE) {
                // While typing, keys edit the field and are not game input.
                if (down && key == SDLK_BACKSPACE)
                    TextInput::Queue({TextEdit::Kind::Backspace, {}});
                // A held Backspace goes on deleting, but a held Return submits once.
                if (down && !ev.key.repeat && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
                    TextInput::Queue({TextEdit::Kind::Submit, {}});
                // A Space release still goes on to Input, so a Space pressed before the field
                // became active does not stay down.
                if (down || key != SDLK_SPACE) break;
            }
            // A held key reaches Input as one KeyDown.
            if (ev.key.repeat) break;
            if (const auto k = MapKey(key))
                Input::Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, *k});
            break;
        }
        default:
            break;
        }
    }
}

} // namespace engine
