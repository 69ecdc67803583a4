#pragma once

#include "platform/engine/Mathf.hpp"
#include "platform/engine/Vector2.hpp"

namespace engine {

// An axis-aligned rectangle: x, y is its minimum corner (bottom left in screen and world
// space, where y grows upward).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xMin, float yMin, float w, float h)
        : x(xMin), y(yMin), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // The common part of both; empty (zero size) when they do not overlap.
    static constexpr Rect Intersect(Rect a, Rect b) {
        const float x0 = Mathf::Max(a.x, b.x);
        const float y0 = Mathf::Max(a.y, b.y);
        const float x1 = Mathf::Max(x0, Mathf::Min(a.xMax(), b.xMax()));
        const float y1 = Mathf::Max(y0, Mathf::Min(a.yMax(), b.yMax()));
        return MinMax(x0, y0, x1, y1);
    }

    friend constexpr bool operator==(Rect a, Rect b) = default;
};

} // namespace engine
