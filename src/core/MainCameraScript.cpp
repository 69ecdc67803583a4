/*
 * Derives the main camera's half-height from its aspect on waking: aspect 2 gives about 4.44.
 */
#include "core/MainCameraScript.hpp"

#include "platform/engine/Camera.hpp"

void MainCameraScript::Awake() {
    if (engine::Camera* cam = engine::Camera::main())
        cam->orthographicSize = 8.88889f / cam->aspect();
}
