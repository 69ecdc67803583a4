/*
 * Draws floats and integers from one shared Mersenne Twister, which starts from a fixed seed and
 * restarts at InitState.
 */
#include "platform/engine/Random.hpp"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen{0x5175696c6cULL};
    return gen;
}
} // namespace

float Random::value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    const auto bits = static_cast<std::uint32_t>(Generator()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    // An empty range returns without advancing the stream.
    if (max <= min) return min;
    // The distribution includes both bounds, so Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}

} // namespace engine
