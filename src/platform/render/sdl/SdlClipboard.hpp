#pragma once

#include <string>

namespace engine {

// The window's clipboard. Puts text on it when a window is open; false with the reason in
// error when the window refused it. Without a window it does nothing and returns true.
bool SetClipboardText(const std::string& text, std::string& error);

} // namespace engine
