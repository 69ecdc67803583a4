#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/Font.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/render/TextAnchor.hpp"

#include <memory>
#include <string>

namespace engine {

// A line or block of interface text, laid out in its object's RectTransform. The string is
// UTF-8 and drawn as given (right-to-left scripts are shaped before they are set).
// fontSize is in canvas units and scales with the canvas. Text does not catch the pointer
// unless raycastTarget is turned on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    // Null: Font::Default().
    std::shared_ptr<const Font> font;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Breaks lines at spaces to fit the rect's width; otherwise the text overflows it.
    bool wrap = false;
    // Shrinks the size (down to resizeTextMinSize) until the text fits the rectangle, and
    // uses at most resizeTextMaxSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    // An outline drawn around the glyphs when its width (canvas units) is above 0.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();

    void SetText(std::string value) { text = std::move(value); }

    void Populate(UiDrawContext& context) const override;
};

} // namespace engine
