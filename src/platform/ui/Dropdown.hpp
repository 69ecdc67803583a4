#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiEvent.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A choice among options. A click opens the list below it (above when there is no room),
// over the rest of the canvas; a click on an option picks it, anywhere else closes the
// list. The list is built under the root canvas as "Dropdown List/Content/Item <index>",
// scrolling when it holds more than maxVisibleItems.
class Dropdown : public Selectable {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };

    std::vector<OptionData> options;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;
    float itemHeight = 64.0f; // canvas units
    int maxVisibleItems = 6;
    Color listColor{0.12f, 0.13f, 0.19f, 0.97f};
    Color itemColor{0.18f, 0.2f, 0.28f, 1.0f};
    Color selectedItemColor{0.95f, 0.62f, 0.2f, 1.0f};
    Color itemTextColor = Color::white();

    int value() const { return value_; }
    // Clamps to the options; tells the listeners when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(const PointerEvent& e) override;

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void Set(int index, bool notify);
    void Pick(int index);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

} // namespace engine
