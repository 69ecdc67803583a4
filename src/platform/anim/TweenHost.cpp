/*
 * Starts bound tweens as the host's own coroutines, which KillAll stops.
 */
#include "platform/anim/TweenHost.hpp"

namespace engine {

Coroutine TweenHost::Run(Routine tween) {
    return StartCoroutine(std::move(tween));
}

} // namespace engine
