#pragma once

#include "archery/Trajectory.hpp"
#include "platform/engine/Vector3.hpp"

// Finds the one-step launch force that carries an arrow along a fixed direction from a
// start point through a target point, by bisection over the stepped flight of Trajectory
// (the one the physics world integrates). gravity is the world's gravity times the arrow's
// gravity scale.
class ShotForceSolver {
  public:
    // The height at which the flight launched with the force direction * force crosses the
    // vertical line x = targetX; -infinity when it never gets there.
    static float HeightAt(engine::Vector3 start, engine::Vector3 direction, float force,
                          float targetX, engine::Vector3 gravity,
                          float mass = Trajectory::kArrowMass);
    // The force in [minForce, maxForce] whose flight crosses target.x at target.y, or the
    // nearer bound when no force in the range does.
    static float ForceThrough(engine::Vector3 start, engine::Vector3 direction,
                              engine::Vector3 target, engine::Vector3 gravity,
                              float mass = Trajectory::kArrowMass, float minForce = 0.5f,
                              float maxForce = 200.0f);
};
