#pragma once

#include "platform/engine/Vector3.hpp"

// How far the bow is drawn. A drag's length in world units, times dragScale, is the pull
// speed; the speed picks one of four pull states; the release pushes the arrow with the
// drag length times launchScale, clamped to [minSpeed, maxSpeed].
//
// The battle's numbers are the defaults. A variant states only what differs, for example
// the main menu's archer: PullModel{.maxSpeed = 50.0f, .launchScale = 40.0f}.
struct PullModel {
    // At or below this pull speed the bow shows pull state 1.
    float minSpeed = 10.0f;
    // At or below this (and above minSpeed) pull state 2; above it pull state 3.
    float bow3Speed = 20.0f;
    // Above this pull state 4; also the strongest launch force.
    float maxSpeed = 30.0f;
    // Pull speed per world unit of drag.
    float dragScale = 20.0f;
    // Launch force per world unit of drag, before the clamp.
    float launchScale = 20.0f;

    // A pull state (1 to 4) and the speed the trajectory preview uses for it: minSpeed in
    // state 1, maxSpeed in state 4, the pull speed itself in between.
    struct Pull {
        int state = 1;
        float speed = 0.0f;
        friend bool operator==(const Pull&, const Pull&) = default;
    };

    // The pull speed of a drag from start to end (world points).
    float PullSpeed(engine::Vector3 start, engine::Vector3 end) const;
    // The pull state of a pull speed. Exactly minSpeed, bow3Speed and maxSpeed stay in the
    // lower state.
    Pull StateOf(float pullSpeed) const;
    // The launch force of a drag from start to end, clamped to [minSpeed, maxSpeed].
    float LaunchForce(engine::Vector3 start, engine::Vector3 end) const;
    // The pull speed of a bow that always draws fully (the Chukonu on the pointer path).
    float FullPull() const { return maxSpeed + 1.0f; }
};
