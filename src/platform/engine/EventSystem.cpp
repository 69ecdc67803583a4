/*
 * Answers whether the mouse or a finger is over something by asking a single hit test installed
 * through SetHitTest. Until one is installed, both queries return false.
 */
#include "platform/engine/EventSystem.hpp"

#include "platform/engine/Input.hpp"

namespace engine {
namespace {
std::function<bool(Vector2)>& HitTest() {
    static std::function<bool(Vector2)> test;
    return test;
}
} // namespace

bool EventSystem::IsPointerOverGameObject() {
    if (!HitTest()) return false;
    const Vector3 m = Input::mousePosition();
    return HitTest()(Vector2{m.x, m.y});
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (!HitTest()) return false;
    // A finger that is not among the current touches counts as over nothing.
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return HitTest()(t.position);
    return false;
}

void EventSystem::SetHitTest(std::function<bool(Vector2)> hitTest) {
    HitTest() = std::move(hitTest);
}

} // namespace engine
