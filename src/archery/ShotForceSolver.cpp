/*
 * Finds a launch force by searching: ForceThrough halves a force range again and again, and for
 * each trial force HeightAt works out when the flight reaches the target's x and how high it is
 * then.
 */
#include "archery/ShotForceSolver.hpp"

#include <limits>

float ShotForceSolver::HeightAt(engine::Vector3 start, engine::Vector3 direction, float force,
                                float targetX, engine::Vector3 gravity, float mass) {
    const engine::Vector3 v = Trajectory::LaunchVelocity(direction, force, mass);
    // Gravity pulls straight down, so the horizontal motion is uniform.
    if (gravity.x != 0.0f || v.x == 0.0f) return -std::numeric_limits<float>::infinity();
    const float t = (targetX - start.x) / v.x;
    // A crossing in the past means the shot points away from the target; minus infinity ranks as
    // too low, so the search returns maxForce.
    if (t < 0.0f) return -std::numeric_limits<float>::infinity();
    return Trajectory::PointAt(start, v, gravity, t).y;
}

float ShotForceSolver::ForceThrough(engine::Vector3 start, engine::Vector3 direction,
                                    engine::Vector3 target, engine::Vector3 gravity, float mass,
                                    float minForce, float maxForce) {
    // The crossing height rises with the force, so bisection finds the one force.
    auto height = [&](float f) { return HeightAt(start, direction, f, target.x, gravity, mass); };
    float lo = minForce;
    float hi = maxForce;
    if (height(lo) >= target.y) return lo;
    if (height(hi) <= target.y) return hi;
    // Above 128 neighbouring floats lie about 1.5e-5 apart, so the gap can stay over 1e-5 and the
    // limit of 60 rounds ends the loop.
    for (int i = 0; i < 60 && hi - lo > 1e-5f; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (height(mid) < target.y)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5f * (lo + hi);
}
