/*
 * Converts the length of a drag into a pull state for the bow and a force for the launch.
 */
#include "archery/PullModel.hpp"

#include "platform/engine/Mathf.hpp"

float PullModel::PullSpeed(engine::Vector3 start, engine::Vector3 end) const {
    return engine::Vector3::Distance(start, end) * dragScale;
}

PullModel::Pull PullModel::StateOf(float pullSpeed) const {
    // Tested from the top down: with the defaults a drag of 1.2 units has speed 24, above 20 but
    // not 30, so state 3.
    if (pullSpeed > maxSpeed) return {4, maxSpeed};
    if (pullSpeed > bow3Speed) return {3, pullSpeed};
    if (pullSpeed > minSpeed) return {2, pullSpeed};
    return {1, minSpeed};
}

float PullModel::LaunchForce(engine::Vector3 start, engine::Vector3 end) const {
    return engine::Mathf::Clamp(engine::Vector3::Distance(start, end) * launchScale, minSpeed,
                                maxSpeed);
}
