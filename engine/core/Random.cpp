/*
 * Keeps one Mersenne Twister for the whole process, so integer and float draws advance the same
 * sequence and InitState restarts it for both.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(Random::DefaultSeed);
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
