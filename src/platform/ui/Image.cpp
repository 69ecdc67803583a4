/*
 * Turns an image into one triangle fan per frame. FilledShape gives the visible part as points in
 * a unit square, and Populate maps them into the rectangle, on to the screen and to the sprite's
 * texture coordinates. Simple and filled images therefore share the same drawing path, and an
 * empty shape adds no command.
 */
#include "platform/ui/Image.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawCommand.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDrawContext.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// The edge point of the unit square seen from its centre at an angle (degrees).
Vector2 SquareEdge(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(r), std::sin(r)};
    // Stretches the direction until its larger component reaches 0.5, the square's side: 0 degrees
    // gives (1, 0.5) and 45 degrees the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vector2{0.5f, 0.5f} + d * t;
}

// The filled part of the unit square as a fan around its first point (u right, v up).
std::vector<Vector2> FilledShape(const Image& image) {
    const float amount = Mathf::Clamp01(image.fillAmount);
    if (image.type == Image::Type::Simple || amount >= 1.0f)
        return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    if (amount <= 0.0f) return {};
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
        // Filling from the right, an amount of 0.25 covers x from 0.75 to 1.
        const float x0 = image.fillOrigin == Image::kOriginRight ? 1.0f - amount : 0.0f;
        return {{x0, 0.0f}, {x0 + amount, 0.0f}, {x0 + amount, 1.0f}, {x0, 1.0f}};
    }
    case Image::FillMethod::Vertical: {
        const float y0 = image.fillOrigin == Image::kOriginTop ? 1.0f - amount : 0.0f;
        return {{0.0f, y0}, {1.0f, y0}, {1.0f, y0 + amount}, {0.0f, y0 + amount}};
    }
    case Image::FillMethod::Radial360:
        break;
    }
    // Start angles indexed by fillOrigin: bottom, right, top, left.
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    std::vector<Vector2> fan{{0.5f, 0.5f}, SquareEdge(start)};
    // Corners lie at 45 + 90k degrees; take those the sweep passes.
    std::vector<float> passed;
    for (int k = 0; k < 4; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        // How far the sweep turns before it meets this corner; adding 720 keeps the fmod argument
        // positive. Clockwise from the top (90), the corner at 45 gives 765, hence 45.
        const float rel = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (rel > 0.0f && rel < sweep) passed.push_back(rel);
    }
    // The loop visits corners counterclockwise from 45 degrees, but the outline needs them in
    // sweep order. Half a clockwise pie from the top runs top, top right, bottom right, bottom.
    std::sort(passed.begin(), passed.end());
    for (float rel : passed)
        fan.push_back(SquareEdge(start + dir * rel));
    fan.push_back(SquareEdge(start + dir * sweep));
    return fan;
}
} // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        // With the anchors together, sizeDelta is the whole size and not an addition to the
        // parent's span.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = sprite->size();
    }
}

void Image::Populate(UiDrawContext& context) const {
    const std::vector<Vector2> shape = FilledShape(*this);
    if (shape.empty()) return;
    Rect r = context.layout.rect;
    if (preserveAspect && sprite && sprite->size().x > 0.0f && sprite->size().y > 0.0f) {
        // The largest rectangle of the sprite's shape that fits, centred: a square sprite in 200 x
        // 100 is drawn 100 x 100. Sprites with a zero side skip this, as the ratio would divide by
        // zero.
        const float aspect = sprite->size().x / sprite->size().y;
        const float w = std::min(r.width, r.height * aspect);
        const float h = w / aspect;
        r = {r.center().x - w * 0.5f, r.center().y - h * 0.5f, w, h};
    }
    DrawCommand cmd = NewCommand(context);
    cmd.source = DrawSource::Image;
    cmd.sprite = sprite;
    const Rect uv = sprite ? sprite->uv() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<DrawVertex> points;
    // Shape points have y up while texture v runs down, hence 1 - p.y.
    for (const Vector2& p : shape)
        points.push_back(
            {context.layout.toScreen.Apply({r.x + p.x * r.width, r.y + p.y * r.height}),
             cmd.color,
             {uv.x + p.x * uv.width, uv.y + (1.0f - p.y) * uv.height}});
    cmd.AddFan(points);
    cmd.UpdateBounds();
    if (sprite) {
        const Affine2& m = context.layout.toScreen;
        // Screen pixels per sprite unit, taken from the axis that is enlarged more.
        cmd.pictureScale = std::max(m.axisX().magnitude() * r.width / sprite->size().x,
                                    m.axisY().magnitude() * r.height / sprite->size().y);
    }
    context.list.Add(std::move(cmd));
}

} // namespace engine
