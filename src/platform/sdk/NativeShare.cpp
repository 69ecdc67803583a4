#include "platform/sdk/NativeShare.hpp"

#include "platform/engine/Log.hpp"

#include <SDL.h>

namespace engine {

void NativeShare::Share(const Request& request) {
    std::string line = "share: \"" + request.chooserTitle + "\" subject \"" + request.subject +
                       "\" title \"" + request.title + "\" text \"" + request.text + "\"";
    for (const auto& file : request.files)
        line += " file " + file.string();
    if (!request.mimeType.empty()) line += " (" + request.mimeType + ")";
    Debug::Log(line);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(request.text.c_str()) != 0)
        Debug::LogWarning(std::string("clipboard refused the shared text: ") + SDL_GetError());
}

} // namespace engine
