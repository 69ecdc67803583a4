/*
 * Holds typed edits, the on/off flag and the backend's handler in one static state. Queue appends
 * and Take hands over the whole list, leaving it empty.
 */
#include "platform/engine/TextInput.hpp"

#include <utility>

namespace engine {
namespace {
struct TextInputState {
    std::vector<TextEdit> queue;
    bool active = false;
    std::function<void(bool)> handler;
};
TextInputState& S() {
    static TextInputState s;
    return s;
}
} // namespace

void TextInput::Queue(TextEdit edit) {
    S().queue.push_back(std::move(edit));
}

std::vector<TextEdit> TextInput::Take() {
    return std::exchange(S().queue, {});
}

bool TextInput::active() {
    return S().active;
}

void TextInput::SetActive(bool on) {
    // The handler hears only real changes; it is called after the flag is set.
    if (S().active == on) return;
    S().active = on;
    if (S().handler) S().handler(on);
}

void TextInput::SetActivationHandler(std::function<void(bool)> handler) {
    S().handler = std::move(handler);
}

void TextInput::Reset() {
    S().queue.clear();
    // The handler stays registered and is not called.
    S().active = false;
}

} // namespace engine
