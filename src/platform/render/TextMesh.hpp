#pragma once

#include "platform/engine/Color.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/TextAnchor.hpp"

#include <memory>
#include <string>

namespace engine {

// Text placed in the world at its transform's position, drawn among the sprites by sorting
// order. The anchor says which point of the text sits on the position.
class TextMesh : public Drawable {
  public:
    std::string text;
    // Null: Font::Default().
    std::shared_ptr<const Font> font;
    // Height of one line in world units (before the transform's scale).
    float characterSize = 0.5f;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void SetText(std::string value) { text = std::move(value); }

    void Submit(DrawList& list, const Camera& camera) const override;
};

} // namespace engine
