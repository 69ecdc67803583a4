#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Affine2.hpp"
#include "platform/render/Rect.hpp"

#include <array>

namespace engine {

class Canvas;
class Transform;

// Where an interface element sits in its parent's rectangle, in canvas units (pixels of the
// 1920 x 1080 reference screen). Anchors are shares of the parent's rectangle: equal anchors
// pin the pivot to a point of the parent, apart anchors stretch the element with the parent
// (sizeDelta is then what it adds to the stretched size). The transform's local scale and z
// rotation apply about the pivot, and its local position adds to anchoredPosition.
// Objects under a canvas without a RectTransform fill their parent.
class RectTransform : public Component {
  public:
    // An element's rectangle in its own space (origin at its pivot) and the map from that
    // space to screen pixels (origin at the bottom left).
    struct Layout {
        Rect rect;
        Affine2 toScreen;

        // Bottom left, bottom right, top right, top left, in screen pixels.
        std::array<Vector2, 4> screenCorners() const;
        // The screen rectangle around the corners.
        Rect screenBounds() const;
    };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;

    // Pins the element to one point of its parent (anchors and pivot there) at an offset.
    void Place(Vector2 anchor, Vector2 offset, Vector2 size);
    // Stretches the element over its parent, less the insets (canvas units).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    Layout layout() const;
    Rect rect() const { return layout().rect; }
    // The point of the screen (pixels) in the element's own space, and back.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Bottom left, bottom right, top right, top left, in screen pixels.
    std::array<Vector2, 4> screenCorners() const;
    Vector2 screenCenter() const;
    // The screen rectangle around the corners.
    Rect screenBounds() const;

    // The layout of a child transform given its parent's layout.
    static Layout ChildLayout(const Layout& parent, const Transform& child);
    // The layout of any object: from its root canvas down, or the whole screen when it is
    // under none.
    static Layout LayoutOf(const Transform& t);
    // The outermost canvas above or on the object, or nullptr.
    static Canvas* RootCanvas(const Transform& t);
};

} // namespace engine
