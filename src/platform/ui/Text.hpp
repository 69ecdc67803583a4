#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/TextAnchor.hpp"

#include <memory>
#include <string>

namespace engine {

// A line or block of interface text, laid out in its object's RectTransform. The string is
// UTF-8 and drawn as given (shaping of right-to-left scripts is done before it is set).
// fontSize is in reference pixels of the canvas (1920 x 1080) and scales with it.
class Text : public Behaviour {
public:
    std::string text;
    std::shared_ptr<const Font> font;
    int fontSize = 40;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Breaks lines at spaces to fit the rect's width; otherwise the text overflows it.
    bool wrap = false;
    // An outline drawn around the glyphs when its width (reference pixels) is above 0.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();

    void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
