/*
 * Turns a sprite into one draw command made of textured quads. Submit lays tiles over the drawn
 * size in local space, centred on the origin, and projects each corner through the transform and
 * the camera, so rotation and scale end up in the screen corners.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 SpriteRenderer::drawnSize() const {
    // Both sides must be positive for size to count; with {3, 0} the sprite's own size is used.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    return sprite ? sprite->worldSize() : Vector2{};
}

void SpriteRenderer::Submit(DrawList& list, const Camera& camera) const {
    if (!sprite) return;
    const Vector2 full = drawnSize();
    if (full.x <= 0.0f || full.y <= 0.0f) return;
    const Transform& t = transform();
    auto toScreen = [&](float x, float y) {
        const Vector3 s = camera.WorldToScreenPoint(t.TransformPoint({x, y, 0.0f}));
        return Vector2{s.x, s.y};
    };

    DrawCommand cmd = NewCommand(DrawSource::Sprite, color);
    cmd.sprite = sprite;

    const Rect uvFull = sprite->uv();
    auto flipped = [&](Rect uv) {
        // A flip starts at the far edge and runs backward: x 0.25, width 0.25 becomes x 0.5, width
        // -0.25.
        if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
        if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
        return uv;
    };
    // In Simple mode the tile equals the full size, so the loops below run once.
    const Vector2 tile = drawMode == SpriteDrawMode::Tiled ? sprite->worldSize() : full;
    const float x0 = -full.x * 0.5f, y0 = -full.y * 0.5f;
    // The small margin keeps rounding in the sum from adding a sliver of a tile at the end.
    for (float ty = 0.0f; ty < full.y - 1e-5f; ty += tile.y) {
        for (float tx = 0.0f; tx < full.x - 1e-5f; tx += tile.x) {
            // A 2-unit-wide sprite over 5 units gives tiles at 0, 2 and 4; the last is 1 wide and
            // takes half the uv width.
            const float w = std::min(tile.x, full.x - tx), h = std::min(tile.y, full.y - ty);
            // A cut tile shows the bottom-left part of the sprite (v runs downward).
            const Rect uv{uvFull.x, uvFull.y + uvFull.height * (1.0f - h / tile.y),
                          uvFull.width * (w / tile.x), uvFull.height * (h / tile.y)};
            const float ax = x0 + tx, ay = y0 + ty;
            const Vector2 corners[4] = {toScreen(ax, ay), toScreen(ax + w, ay),
                                        toScreen(ax + w, ay + h), toScreen(ax, ay + h)};
            cmd.AddQuad(corners, flipped(uv), color);
        }
    }
    cmd.UpdateBounds();
    const Vector2 bl = toScreen(x0, y0), br = toScreen(x0 + tile.x, y0),
                  tl = toScreen(x0, y0 + tile.y);
    const Vector2 pictureArea = sprite->size();
    // Screen pixels per picture pixel, from one tile's edges and the larger of the two axes: 200
    // picture pixels drawn 300 wide give 1.5.
    cmd.pictureScale =
        std::max((br - bl).magnitude() / pictureArea.x, (tl - bl).magnitude() / pictureArea.y);
    list.Add(std::move(cmd));
}

} // namespace engine
