/*
 * Turns the object about its z axis on unscaled time, so a zero time scale doesn't stop it.
 */
#include "online/LoadingSpinner.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

void LoadingSpinner::Update() {
    engine::Transform& t = transform();
    engine::Vector3 e = t.localEulerAngles();
    e.z += degreesPerSecond * engine::Time::unscaledDeltaTime();
    t.SetLocalEulerAngles(e);
}
