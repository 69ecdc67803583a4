#pragma once

#include "platform/engine/Object.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/engine/TextInput.hpp"
#include "platform/ui/UiEvent.hpp"

#include <string>

namespace engine {

// A one-line text entry. A click gives it the focus and turns typing on; Return, or the
// focus moving away, ends the edit (onEndEdit with the text); being disabled drops the focus
// quietly. The text shows in its text
// component, the placeholder while it is empty.
class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Most characters (code points) kept; 0: no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); tells onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // An edit typed while focused (the interface module delivers them).
    void ApplyEdit(const TextEdit& edit);

    void OnPointerClick(const PointerEvent& e) override;
    void OnDeselect() override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::string Filter(std::string_view typed) const;
    void Set(std::string value, bool notify);

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
