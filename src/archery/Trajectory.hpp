#pragma once

#include "platform/engine/Vector3.hpp"

#include <vector>

// The flight of an arrow as the physics steps it: a force applied for one step launches it,
// then every step of h seconds does v += g·h and x += v·h (semi-implicit Euler, no damping).
// Times in seconds, distances in world units.
class Trajectory {
  public:
    // The arrow's mass, which the launch force and the preview assume.
    static constexpr float kArrowMass = 0.0347f;
    // One physics step.
    static constexpr float kStep = 0.02f;
    // Time between two points of the preview.
    static constexpr float kSampleInterval = 0.05f;
    // The preview never follows a flight further than this.
    static constexpr float kMaxFlightSeconds = 10.0f;

    // The velocity a force along direction gives when it acts for one step.
    static engine::Vector3 LaunchVelocity(engine::Vector3 direction, float force,
                                          float mass = kArrowMass, float step = kStep);
    // Where the stepped flight is t seconds after the launch: exact at every whole step,
    // x0 + v·t + g·t·(t + h)/2, and the same curve between steps. It runs g·h·t/2 off the
    // ideal parabola x0 + v·t + g·t²/2 (below it, about 0.1 unit per second of flight).
    static engine::Vector3 PointAt(engine::Vector3 start, engine::Vector3 velocity,
                                   engine::Vector3 gravity, float t, float step = kStep);
    // The points at interval, 2·interval, ... up to, not including, the first one farther
    // than maxDistance from start.
    static std::vector<engine::Vector3> Samples(engine::Vector3 start, engine::Vector3 velocity,
                                                engine::Vector3 gravity, float maxDistance,
                                                float interval = kSampleInterval);
};
