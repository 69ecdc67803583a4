/*
 * Fills a draw command's triangle list. The Add methods append vertices and index them from the
 * count already there, so shapes can be mixed in one command; UpdateBounds has to run after the
 * last of them.
 */
#include "platform/render/DrawCommand.hpp"

#include <algorithm>

namespace engine {

void DrawCommand::AddQuad(const Vector2 (&corners)[4], Rect uv, Color tint) {
    const int base = static_cast<int>(vertices.size());
    // The v axis points down, so the bottom corners take yMax.
    vertices.push_back({corners[0], tint, {uv.xMin(), uv.yMax()}});
    vertices.push_back({corners[1], tint, {uv.xMax(), uv.yMax()}});
    vertices.push_back({corners[2], tint, {uv.xMax(), uv.yMin()}});
    vertices.push_back({corners[3], tint, {uv.xMin(), uv.yMin()}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

void DrawCommand::AddFan(const std::vector<DrawVertex>& points) {
    if (points.size() < 3) return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, counted from base.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void DrawCommand::UpdateBounds() {
    if (vertices.empty()) return;
    // Starting from a real vertex keeps the screen origin from stretching the box.
    float x0 = vertices.front().position.x, x1 = x0;
    float y0 = vertices.front().position.y, y1 = y0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    bounds = Rect::MinMax(x0, y0, x1, y1);
}

} // namespace engine
