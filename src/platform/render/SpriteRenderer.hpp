#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>
#include <string_view>

namespace engine {

enum class SpriteDrawMode {
    Simple, // the sprite stretched over size
    Tiled,  // size filled with copies of the sprite at its own size, from the bottom left
};

// A sprite in the world, centred on its transform (position, rotation and scale apply).
class SpriteRenderer : public Drawable {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Size in world units before the transform's scale; zero: the sprite's own size.
    Vector2 size;

    // Sprite by name (assets/sprites/<name>.svg); a missing one draws nothing.
    void SetSprite(std::string_view name) { sprite = Sprite::Load(name); }
    // Size in world units before the transform's scale.
    Vector2 drawnSize() const;

    void Submit(DrawList& list, const Camera& camera) const override;
};

} // namespace engine
