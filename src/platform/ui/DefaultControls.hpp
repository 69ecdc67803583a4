#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Ready-made interface elements in the game's look, for scene builders. Each is created
// under parent with a RectTransform centred there (move it with Place or Stretch); the parts
// are children with fixed names, so tests can reach them by path.
class DefaultControls {
  public:
    // A canvas filling the screen, scaled from 1920 x 1080.
    static GameObject& CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
    // A flat colour, or a sprite tinted by the colour.
    static Image& CreateImage(Transform& parent, std::string name, Color color,
                              std::string_view sprite = {});
    static Text& CreateText(Transform& parent, std::string name, std::string text, int fontSize,
                            Color color = Color::white());
    // Parts: "Text".
    static Button& CreateButton(Transform& parent, std::string name, std::string label);
    // Parts: "Background/Checkmark", "Label".
    static Toggle& CreateToggle(Transform& parent, std::string name, std::string label);
    // Parts: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider& CreateSlider(Transform& parent, std::string name);
    // Parts: "Label", "Arrow".
    static Dropdown& CreateDropdown(Transform& parent, std::string name,
                                    const std::vector<std::string>& options);
    // Parts: "Placeholder", "Text".
    static InputField& CreateInputField(Transform& parent, std::string name,
                                        std::string placeholder);
    // Parts: "Viewport/Content" (the viewport clips).
    static ScrollRect& CreateScrollView(Transform& parent, std::string name);

    // The pieces below are pinned to anchor of their parent (the centre unless given) at a
    // position and size in canvas units.
    // A picture of the sprite that lets presses through.
    static Image& CreatePicture(Transform& parent, std::string name, std::string_view sprite,
                                Vector2 position, Vector2 size, Vector2 anchor = kCentre);
    // A button drawn as the sprite, with no parts.
    static Button& CreateSpriteButton(Transform& parent, std::string name, std::string_view sprite,
                                      Vector2 position, Vector2 size, Vector2 anchor = kCentre);
    // A square button of the sprite with a picture centred on it, iconShare of its side.
    // Parts: "Icon".
    static Button& CreateIconButton(Transform& parent, std::string name, std::string_view sprite,
                                    std::string_view icon, Vector2 position, float size,
                                    float iconShare, Vector2 anchor = kCentre);

    static RectTransform& Rect(GameObject& go);
    static void OnClick(Button& button, const Object& owner, std::function<void()> handler);

    static constexpr Color kAccent{0.95f, 0.62f, 0.2f, 1.0f};
    static constexpr Color kInk{1.0f, 0.96f, 0.87f, 1.0f};
    static constexpr Color kPanel{0.12f, 0.13f, 0.19f, 0.94f};
    static constexpr Vector2 kCentre{0.5f, 0.5f};
};

} // namespace engine
