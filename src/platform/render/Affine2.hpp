#pragma once

#include "platform/engine/Mathf.hpp"
#include "platform/engine/Vector2.hpp"

#include <cmath>

namespace engine {

// A 2D affine map: p' = (a * x + c * y + tx, b * x + d * y + ty). Composition reads right to
// left: (outer * inner).Apply(p) == outer.Apply(inner.Apply(p)).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2 Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2 Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise by degrees.
    static Affine2 Rotate(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    // Images of the unit x and y directions.
    constexpr Vector2 axisX() const { return {a, b}; }
    constexpr Vector2 axisY() const { return {c, d}; }
    constexpr float determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (a zero scale) gives one that sends all to the origin.
    constexpr Affine2 Inverse() const {
        const float det = determinant();
        if (det == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    friend constexpr Affine2 operator*(const Affine2& o, const Affine2& i) {
        return {o.a * i.a + o.c * i.b,          o.b * i.a + o.d * i.b,
                o.a * i.c + o.c * i.d,          o.b * i.c + o.d * i.d,
                o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
    }
};

} // namespace engine
