/*
 * Turns a share request into one log line and a clipboard text; the files, titles and MIME type
 * reach only the log.
 */
#include "platform/sdk/NativeShare.hpp"

#include "platform/engine/Log.hpp"
#include "platform/render/sdl/SdlClipboard.hpp"

namespace engine {

void NativeShare::Share(const Request& request) {
    std::string line = "share: \"" + request.chooserTitle + "\" subject \"" + request.subject +
                       "\" title \"" + request.title + "\" text \"" + request.text + "\"";
    for (const auto& file : request.files)
        line += " file " + file.string();
    if (!request.mimeType.empty()) line += " (" + request.mimeType + ")";
    // Logged before the clipboard is tried, so the request is on record even when the clipboard
    // refuses.
    Debug::Log(line);
    if (std::string error; !SetClipboardText(request.text, error))
        Debug::LogWarning("clipboard refused the shared text: " + error);
}

} // namespace engine
