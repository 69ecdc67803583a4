#pragma once

#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class GameObject;
class Template;
class Transform;
template <class T> class Ref;
} // namespace engine

// The range's and the tutorial's timing and blood.
class PracticeWorld {
  public:
    // Waits until the game time reaches due (seconds): timed steps that follow one another
    // keep their schedule however the frames fall.
    static engine::WaitUntil Until(double due);
    // The blood effect at the arrow's tip (or nowhere without a template), turned by euler
    // (degrees) and left in what was hit, with its sound; it goes after removeAfter seconds.
    static void Bleed(const engine::Template* blood, const engine::Ref<engine::GameObject>& tip,
                      engine::Vector3 euler, engine::Transform& into, float removeAfter);
};
