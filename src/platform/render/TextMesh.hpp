#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/TextAnchor.hpp"

#include <memory>
#include <string>

namespace engine {

// Text placed in the world at its transform's position, drawn among the sprites by sorting
// order. characterSize is the height of a line in world units.
class TextMesh : public Behaviour {
public:
    std::string text;
    std::shared_ptr<const Font> font;
    float characterSize = 0.5f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int sortingOrder = 0;

    void SetText(std::string value) { text = std::move(value); }
};

} // namespace engine
