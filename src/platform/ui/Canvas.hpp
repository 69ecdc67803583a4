#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {

// The root of an interface drawn over the world. Laid out on a reference screen and scaled
// to the real one as a phone game does: the scale follows the width (match 0), the height
// (match 1) or a blend of both (in between, averaged in log space). Canvases paint by
// sortingOrder, lower first; inside one, elements paint in hierarchy order.
class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units (the screen divided by the scale).
    Vector2 size() const;
    // Its rectangle (centred on the screen's centre) and the map to screen pixels.
    RectTransform::Layout layout() const;
};

} // namespace engine
