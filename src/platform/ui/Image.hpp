#pragma once

#include "platform/render/Sprite.hpp"
#include "platform/ui/Graphic.hpp"

#include <memory>
#include <string_view>

namespace engine {

// A sprite, or a flat colour when it has none (panels, backgrounds), in its rectangle.
// Filled images show only fillAmount of themselves: a bar (horizontal or vertical, from the
// fill origin) or a pie sweeping round the centre (radial).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f; // in [0, 1]
    bool fillClockwise = true;
    // Shrinks the drawn sprite to keep its shape inside the rectangle.
    bool preserveAspect = false;

    // Sprite by name (assets/sprites/<name>.svg).
    void SetSprite(std::string_view name) { sprite = Sprite::Load(name); }
    // Sizes the rectangle to the sprite's SVG size (one SVG pixel per canvas unit).
    void SetNativeSize();

    void Populate(UiDrawContext& context) const override;
};

} // namespace engine
