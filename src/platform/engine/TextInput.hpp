#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Typed text on its way to the focused input field. The window backend queues what the
// keyboard types while text input is on; tests queue edits directly.
struct TextEdit {
    enum class Kind { Insert, Backspace, Submit };
    Kind kind = Kind::Insert;
    std::string text; // Insert: UTF-8
};

class TextInput {
  public:
    static void Queue(TextEdit edit);
    // The edits queued since the last call.
    static std::vector<TextEdit> Take();
    static bool active();
    // Turns typing on (a field took the focus) or off; tells the backend.
    static void SetActive(bool on);
    static void SetActivationHandler(std::function<void(bool)> handler);
    static void Reset();
};

} // namespace engine
