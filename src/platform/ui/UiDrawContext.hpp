#pragma once

#include "platform/render/DrawList.hpp"
#include "platform/render/Rect.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/RectTransform.hpp"

#include <optional>

namespace engine {

// What an interface graphic needs to add its commands to the frame.
struct UiDrawContext {
    DrawList& list;
    Renderer* renderer; // for measuring text; null when nothing paints
    RectTransform::Layout layout;
    float alpha = 1.0f; // product of the canvas groups above
    std::optional<Rect> clip;
    int canvasOrder = 0;
};

} // namespace engine
