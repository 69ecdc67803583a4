#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>
#include <string_view>
#include <vector>

// Small scene-object steps the range and the tutorial repeat: show and hide by handle, child
// lookup, sprite swaps from a table, and the shield's clean-up.
class SceneParts {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static bool Shown(const engine::Ref<engine::GameObject>& go);
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);
    // The child at path ("Arrow/fireAnim"), or nullptr.
    static engine::GameObject* Child(engine::GameObject* parent, std::string_view path);
    // The table's entry at index, or none when the index is outside it.
    static SpritePtr At(const std::vector<SpritePtr>& table, int index);
    // Gives go's sprite renderer (its own, else its first child's) the sprite.
    static void SetSprite(engine::GameObject* go, SpritePtr sprite);
    // Destroys every child of go and detaches them (what a dropped shield holds).
    static void DropChildren(const engine::Ref<engine::GameObject>& go);
    // Pins an interface element's pivot to a screen point (pixels) on its canvas.
    static void PlaceAtScreenPoint(engine::GameObject& element, engine::Vector3 screen);
};
