/*
 * Turns a world text into one draw command. The transform and camera are applied to the local
 * origin and to one unit along each axis, which gives the text's screen position, its directions
 * and its line height in pixels.
 */
#include "platform/render/TextMesh.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawList.hpp"

#include <cmath>

namespace engine {

void TextMesh::Submit(DrawList& list, const Camera& camera) const {
    if (text.empty()) return;
    const Transform& t = transform();
    auto toScreen = [&](Vector3 local) {
        const Vector3 s = camera.WorldToScreenPoint(t.TransformPoint(local));
        return Vector2{s.x, s.y};
    };
    const Vector2 origin = toScreen({});
    const Vector2 right = toScreen({1.0f, 0.0f, 0.0f}) - origin;
    const Vector2 up = toScreen({0.0f, 1.0f, 0.0f}) - origin;
    // With 80 pixels per local unit upward, a characterSize of 0.5 gives 40-pixel lines.
    const float lineHeight = characterSize * up.magnitude();
    // Besides skipping unreadable text, this keeps pixelSize at 1 or more and the up axis from
    // being zero when normalised.
    if (lineHeight < 1.0f) return;

    DrawCommand cmd = NewCommand(DrawSource::WorldText, color);
    TextRun run;
    run.text = text;
    run.font = font ? font : Font::Default();
    run.pixelSize = static_cast<int>(std::lround(lineHeight));
    run.alignment = anchor;
    cmd.text = std::move(run);
    cmd.origin = origin;
    cmd.axisX = right.normalized();
    cmd.axisY = up.normalized();
    cmd.boxSize = {};
    cmd.bounds = {origin.x, origin.y, 0.0f, 0.0f};
    list.Add(std::move(cmd));
}

} // namespace engine
