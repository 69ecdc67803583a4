#pragma once

namespace engine {

// The range a hinge may turn through, in degrees, counter-clockwise positive.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

} // namespace engine
