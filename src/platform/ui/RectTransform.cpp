/*
 * Works out where interface elements land on the screen, going from the outermost canvas down and
 * turning each parent's rectangle and map into its child's. No result is kept here: a query on an
 * element walks its chain again, so changed anchors or transforms count from the next call on.
 * Code that needs both the rectangle and the map takes one Layout and reads both from it.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/ui/Canvas.hpp"

#include <algorithm>

namespace engine {
namespace {
RectTransform::Layout ScreenLayout() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {{-w * 0.5f, -h * 0.5f, w, h}, Affine2::Translate({w * 0.5f, h * 0.5f})};
}
} // namespace

void RectTransform::Place(Vector2 anchor, Vector2 offset, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = offset;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right make the element 40 narrower and move its centre by -10; in a
    // parent 100 wide it then spans 10 to 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Canvas* RectTransform::RootCanvas(const Transform& t) {
    Canvas* found = nullptr;
    // Does not stop at the first canvas: each one found higher up replaces it, so nested canvases
    // resolve to the outermost.
    for (const Transform* p = &t; p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Layout RectTransform::ChildLayout(const Layout& parent, const Transform& child) {
    const RectTransform* rt = child.gameObject().GetComponent<RectTransform>();
    const Rect& pr = parent.rect;
    Vector2 aMin = pr.min(), aMax = pr.max(), size = pr.size(), pivotAt{0.5f, 0.5f};
    if (rt) {
        aMin = {pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
        aMax = {pr.x + pr.width * rt->anchorMax.x, pr.y + pr.height * rt->anchorMax.y};
        // With equal anchors the difference is zero and sizeDelta is the whole size. With anchors
        // 0.25 and 0.75 in a parent 200 wide, a sizeDelta of 20 gives 100 + 20 = 120.
        size = aMax - aMin + rt->sizeDelta;
        pivotAt = rt->pivot;
    }
    const Vector3 lp = child.localPosition();
    Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivotAt.x + lp.x,
                     aMin.y + (aMax.y - aMin.y) * pivotAt.y + lp.y};
    if (rt) pivotPos += rt->anchoredPosition;
    const Vector3 scale = child.localScale();
    // The rightmost factor applies first: scale, then rotation, then the move. Both turn about the
    // pivot because the returned rectangle has its origin there.
    const Affine2 local = Affine2::Translate(pivotPos) *
                          Affine2::Rotate(child.localEulerAngles().z) *
                          Affine2::Scale({scale.x, scale.y});
    return {{-pivotAt.x * size.x, -pivotAt.y * size.y, size.x, size.y}, parent.toScreen * local};
}

RectTransform::Layout RectTransform::LayoutOf(const Transform& t) {
    Canvas* root = RootCanvas(t);
    if (!root) return ScreenLayout();
    std::vector<const Transform*> chain;
    // Collected from the element upwards and applied in reverse, since each layout needs its
    // parent's. The root stays out: its layout comes from the canvas itself.
    for (const Transform* p = &t; p != &root->transform(); p = p->parent())
        chain.push_back(p);
    Layout layout = root->layout();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        layout = ChildLayout(layout, **it);
    return layout;
}

RectTransform::Layout RectTransform::layout() const {
    return LayoutOf(transform());
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return layout().toScreen.Inverse().Apply(screen);
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return layout().toScreen.Apply(local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Layout l = layout();
    // Tested in the element's own space, so a rotated element is matched by its true shape and not
    // by its screen bounds.
    return l.rect.Contains(l.toScreen.Inverse().Apply(screen));
}

std::array<Vector2, 4> RectTransform::Layout::screenCorners() const {
    const Rect& r = rect;
    return {toScreen.Apply(r.min()), toScreen.Apply({r.xMax(), r.y}), toScreen.Apply(r.max()),
            toScreen.Apply({r.x, r.yMax()})};
}

Rect RectTransform::Layout::screenBounds() const {
    const auto c = screenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or negative scale can put any corner outermost, so all four are compared.
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

std::array<Vector2, 4> RectTransform::screenCorners() const {
    return layout().screenCorners();
}

Vector2 RectTransform::screenCenter() const {
    const Layout l = layout();
    return l.toScreen.Apply(l.rect.center());
}

Rect RectTransform::screenBounds() const {
    return layout().screenBounds();
}

} // namespace engine
