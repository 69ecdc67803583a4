#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/DrawCommand.hpp"

namespace engine {

class Camera;
class DrawList;

// A behaviour that paints in the world. Each frame, after LateUpdate, the render module asks
// every active and enabled drawable to Submit its commands (in creation order), then sorts
// them by sortingOrder, lower first; equal orders paint in creation order.
class Drawable : public Behaviour {
  public:
    int sortingOrder = 0;

    // Adds this frame's commands, mapped to the screen through the camera. Must not change
    // the scene.
    virtual void Submit(DrawList& list, const Camera& camera) const = 0;

  protected:
    // A command of this drawable with its source, object, order and tint filled in.
    DrawCommand NewCommand(DrawSource source, Color color) const;
};

} // namespace engine
