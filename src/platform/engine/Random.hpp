#pragma once

#include <cstdint>

namespace engine {

// The engine-wide uniform generator. One seedable stream, so runs and tests repeat.
class Random {
  public:
    // A float in [0, 1], both ends included.
    static float value();
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    static int Range(int min, int max);
    static void InitState(std::uint64_t seed);
};

} // namespace engine
