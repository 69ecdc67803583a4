/*
 * Turns a direction into a rotation about the screen axis, writes it to an arrow's transform and
 * tests the resulting angle against the aim window.
 */
#include "archery/FlightTurn.hpp"

#include "platform/engine/Transform.hpp"

engine::Quaternion FlightTurn::Toward(engine::Vector3 direction, engine::Vector3 currentUp) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction, currentUp);
    // Dropping x and y leaves a quaternion shorter than one, so it is normalized to be a rotation
    // again.
    return engine::Quaternion{0.0f, 0.0f, look.z, look.w}.normalized();
}

engine::Quaternion FlightTurn::Apply(engine::Transform& arrow, engine::Vector3 direction) {
    const engine::Quaternion turn = Toward(direction, arrow.up());
    arrow.SetRotation(turn);
    return turn;
}

float FlightTurn::ScreenAngle(engine::Quaternion turn) {
    return turn.eulerAngles().z;
}

bool FlightTurn::InAimWindow(engine::Quaternion turn) {
    const float e = ScreenAngle(turn);
    // Angles wrap at 360: an aim 10 degrees down reads as 350, above 360 - 85 = 275, and passes.
    return (e >= 0.0f && e < kAimLimitDegrees) || (e > 360.0f - kAimLimitDegrees && e <= 360.0f);
}
