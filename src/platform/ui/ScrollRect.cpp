/*
 * Turns drags, wheel turns and requested positions into moves of the content rectangle. Each path
 * ends in MoveContent, which measures content and view in the viewport's space, clamps the move,
 * shifts anchoredPosition and tells the listeners. OnDrag also estimates a speed, with which
 * LateUpdate glides on after release until it fades or the content can move no further.
 */
#include "platform/ui/ScrollRect.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <cmath>

namespace engine {
namespace {
Rect MapRect(const Affine2& m, Rect r) {
    const Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
    return Rect::MinMax(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x),
                        Mathf::Max(a.y, b.y));
}
} // namespace

bool ScrollRect::ComputeBounds(Bounds& out) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!c || !v) return false;
    const RectTransform::Layout vl = v->layout(), cl = c->layout();
    out.view = vl.rect;
    out.content = MapRect(vl.toScreen.Inverse() * cl.toScreen, cl.rect);
    return true;
}

// Where the content fits, the requested delta is ignored: the result is whatever brings it to its
// resting edge, so 0 once it is there. A disabled axis gives 0 in any case.
Vector2 ScrollRect::ClampOffset(const Bounds& b, Vector2 delta) const {
    auto axis = [](float cMin, float cMax, float vMin, float vMax, float d, bool topAligned) {
        const float size = cMax - cMin, view = vMax - vMin;
        if (size <= view) {
            // Smaller than the view: rests against the top (or left) edge.
            return topAligned ? (vMax - cMax) : (vMin - cMin);
        }
        // With a view from -400 to 0 and content from -1000 to 0, lo is 0 and hi is 600: the
        // content may rise until its bottom meets the view's.
        const float lo = vMax - cMax, hi = vMin - cMin; // allowed deltas
        return Mathf::Clamp(d, lo, hi);
    };
    Vector2 out;
    out.x = horizontal ? axis(b.content.xMin(), b.content.xMax(), b.view.xMin(), b.view.xMax(),
                              delta.x, false)
                       : 0.0f;
    out.y = vertical ? axis(b.content.yMin(), b.content.yMax(), b.view.yMin(), b.view.yMax(),
                            delta.y, true)
                     : 0.0f;
    return out;
}

bool ScrollRect::MoveContent(Vector2 delta) {
    Bounds b;
    if (!ComputeBounds(b)) return false;
    const Vector2 d = ClampOffset(b, delta);
    // False makes LateUpdate end the glide. While one axis rests at its edge the other can still
    // move and keep it going.
    if (d == Vector2{}) return false;
    RectTransform* c = content.get();
    // The viewport's space and the content's parent space differ by the parent's scale.
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    const Transform* parent = c->transform().parent();
    const Affine2 toParent =
        parent ? RectTransform::LayoutOf(*parent).toScreen.Inverse() * v->layout().toScreen
               : Affine2{};
    // The position changes before the event goes out, so listeners read the new one.
    c->anchoredPosition += toParent.ApplyVector(d);
    onValueChanged.Invoke(normalizedPosition());
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!ComputeBounds(b)) return {};
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        const float overflow = (cMax - cMin) - (vMax - vMin);
        return overflow > 0.0f ? Mathf::Clamp01((vMin - cMin) / overflow) : 0.0f;
    };
    return {axis(b.content.xMin(), b.content.xMax(), b.view.xMin(), b.view.xMax()),
            axis(b.content.yMin(), b.content.yMax(), b.view.yMin(), b.view.yMax())};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Bounds b;
    if (!ComputeBounds(b)) return;
    auto delta = [](float cMin, float cMax, float vMin, float vMax, float n) {
        const float overflow = (cMax - cMin) - (vMax - vMin);
        if (overflow <= 0.0f) return 0.0f;
        // The inverse of normalizedPosition: with an overflow of 600, a view bottom at -400 and n
        // = 0.25, the content's bottom belongs at -550.
        const float wantMin = vMin - Mathf::Clamp01(n) * overflow;
        return wantMin - cMin;
    };
    MoveContent({horizontal ? delta(b.content.xMin(), b.content.xMax(), b.view.xMin(),
                                    b.view.xMax(), position.x)
                            : 0.0f,
                 vertical ? delta(b.content.yMin(), b.content.yMax(), b.view.yMin(), b.view.yMax(),
                                  position.y)
                          : 0.0f});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::SetHorizontalNormalizedPosition(float h) {
    SetNormalizedPosition({h, normalizedPosition().y});
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    lastDragTime_ = Time::unscaledTimeAsDouble();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!v) return;
    Vector2 d = v->layout().toScreen.Inverse().ApplyVector(e.delta);
    if (!horizontal) d.x = 0.0f;
    if (!vertical) d.y = 0.0f;
    MoveContent(d);
    const double now = Time::unscaledTimeAsDouble();
    const float dt = static_cast<float>(now - lastDragTime_);
    // Averages the newest speed with the earlier one: from rest, 10 units in 0.02 s is 500 units
    // per second and gives 250. Without the check, two events at the same time would divide by
    // zero.
    if (dt > 0.0f) velocity_ = Vector2::Lerp(velocity_, d / dt, 0.5f);
    lastDragTime_ = now;
}

void ScrollRect::OnScroll(const PointerEvent&, Vector2 notches) {
    if (dragging_) return;
    // Turning the wheel away from the user moves the content down, which shows what lies above.
    Vector2 d{-notches.x, -notches.y};
    if (!vertical) d = {horizontal ? notches.y - notches.x : 0.0f, 0.0f};
    if (!horizontal) d.x = 0.0f;
    velocity_ = {};
    MoveContent(d * scrollSensitivity);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (dragging_ || velocity_ == Vector2{}) return;
    const float dt = Time::unscaledDeltaTime();
    if (!MoveContent(velocity_ * dt)) {
        velocity_ = {};
        return;
    }
    // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, 1000
    // units per second become about 367 after half a second. The speed would only approach 0,
    // hence the cut-off below 1.
    velocity_ *= std::pow(decelerationRate, dt);
    if (velocity_.magnitude() < 1.0f) velocity_ = {};
}

} // namespace engine
