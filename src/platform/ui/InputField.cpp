/*
 * Holds UTF-8 text and edits it only at its end. Each edit reaches ApplyEdit, which ignores it
 * unless the field is focused; inserted text passes through Filter, and every change ends in Set,
 * which applies the limit and notifies. Activating and deactivating switch the text input and the
 * interface's focus together with focused_. LateUpdate then copies the state to the visible text
 * and placeholder.
 */
#include "platform/ui/InputField.hpp"

#include "platform/engine/Time.hpp"
#include "platform/ui/UiModule.hpp"

#include <cmath>
#include <string_view>

namespace engine {
namespace {
// Byte length of the UTF-8 sequence starting with this byte.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one, so loops over broken text still move forward.
    return 1;
}

// The first limit code points of s (all of it when limit is 0).
std::string CutToCodePoints(std::string s, int limit) {
    if (limit <= 0) return s;
    size_t i = 0;
    for (int n = 0; n < limit && i < s.size(); ++n)
        i += SequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut short can carry i past the end, so the string is only ever shortened.
    if (i < s.size()) s.resize(i);
    return s;
}
} // namespace

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Set(std::string value, bool notify) {
    // Cutting comes before the comparison, so typing into a full field changes nothing and
    // notifies nobody.
    value = CutToCodePoints(std::move(value), characterLimit);
    if (value == text_) return;
    text_ = std::move(value);
    if (notify) onValueChanged.Invoke(text_);
}

std::string InputField::Filter(std::string_view typed) const {
    std::string out;
    for (size_t i = 0; i < typed.size();) {
        // Limited to the bytes left, in case the last sequence is incomplete.
        const size_t len =
            std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view cp = typed.substr(i, len);
        i += len;
        if (cp == "\n" || cp == "\r" || cp == "\t") continue;
        const unsigned char c = static_cast<unsigned char>(cp[0]);
        const bool digit = len == 1 && c >= '0' && c <= '9';
        const bool letter = len == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        switch (contentType) {
        case ContentType::Standard:
            out += cp;
            break;
        case ContentType::IntegerNumber:
            // A minus is accepted only as the very first character: "-5-3" typed into an empty
            // field becomes "-53".
            if (digit || (c == '-' && text_.empty() && out.empty())) out += cp;
            break;
        case ContentType::Alphanumeric:
            if (digit || letter) out += cp;
            break;
        }
    }
    return out;
}

void InputField::ApplyEdit(const TextEdit& edit) {
    if (!focused_) return;
    switch (edit.kind) {
    case TextEdit::Kind::Insert:
        SetText(text_ + Filter(edit.text));
        break;
    case TextEdit::Kind::Backspace: {
        if (text_.empty()) break;
        size_t i = text_.size() - 1;
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte "é" goes
        // in one press.
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
            --i;
        SetText(text_.substr(0, i));
        break;
    }
    case TextEdit::Kind::Submit:
        DeactivateInputField();
        break;
    }
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    TextInput::Take();
    TextInput::SetActive(true);
    if (UiModule* ui = UiModule::Current()) ui->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything is called: if the focus change leads back here through OnDeselect,
    // that call returns at once and onEndEdit fires just once.
    focused_ = false;
    TextInput::SetActive(false);
    if (UiModule* ui = UiModule::Current(); ui && ui->focused() == this) ui->SetFocus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Being disabled ends typing without raising onEndEdit.
    if (!focused_) return;
    focused_ = false;
    TextInput::SetActive(false);
}

void InputField::LateUpdate() {
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
    if (Text* shown = textComponent.get()) {
        // The caret shows for the first half of each second of unscaled time. It is added to the
        // displayed copy only, never to text_.
        const bool caretOn = focused_ && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
        shown->text = caretOn ? text_ + "|" : text_;
    }
}

} // namespace engine
