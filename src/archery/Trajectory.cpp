/*
 * Computes the flight in closed form instead of stepping it, so PointAt can answer for one moment
 * directly and Samples can ask it at even intervals.
 */
#include "archery/Trajectory.hpp"

engine::Vector3 Trajectory::LaunchVelocity(engine::Vector3 direction, float force, float mass,
                                           float step) {
    return direction * (force * step / mass);
}

engine::Vector3 Trajectory::PointAt(engine::Vector3 start, engine::Vector3 velocity,
                                    engine::Vector3 gravity, float t, float step) {
    // Two steps of 0.02 s give t = 0.04 and a factor of 0.04 * 0.06 / 2 = 0.0012, the same as
    // stepping: 0.0004 in the first step plus 0.0008 in the second.
    return start + velocity * t + gravity * (t * (t + step) * 0.5f);
}

std::vector<engine::Vector3> Trajectory::Samples(engine::Vector3 start, engine::Vector3 velocity,
                                                 engine::Vector3 gravity, float maxDistance,
                                                 float interval) {
    std::vector<engine::Vector3> points;
    for (int b = 1; static_cast<float>(b) * interval <= kMaxFlightSeconds; ++b) {
        const engine::Vector3 p =
            PointAt(start, velocity, gravity, static_cast<float>(b) * interval);
        // Stops for good, so a flight that would come back into range gets no further points.
        if (engine::Vector3::Distance(start, p) > maxDistance) break;
        points.push_back(p);
    }
    return points;
}
