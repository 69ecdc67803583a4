/*
 * Works out a graphic's final colour and starts its draw command with the canvas's order and clip,
 * leaving source and geometry to the subclass.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawCommand.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDrawContext.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

DrawCommand Graphic::NewCommand(const UiDrawContext& context) const {
    DrawCommand cmd;
    cmd.object = name();
    cmd.overlay = true;
    cmd.sortingOrder = context.canvasOrder;
    cmd.clip = context.clip;
    Color c = drawnColor();
    // Fading touches alpha only: 0.8 under a context alpha of 0.5 paints at 0.4.
    c.a *= context.alpha;
    cmd.color = c;
    return cmd;
}

} // namespace engine
