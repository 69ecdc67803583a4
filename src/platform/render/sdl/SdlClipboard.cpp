/*
 * Hands text to SDL's clipboard and turns SDL's failure code into a bool plus its message.
 */
#include "platform/render/sdl/SdlClipboard.hpp"

#include <SDL.h>

namespace engine {

bool SetClipboardText(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

} // namespace engine
