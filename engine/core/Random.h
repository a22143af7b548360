#pragma once

#include <cstdint>

namespace Engine {

// The game's shared random source; seedable so that tests and the autoplay bot repeat exactly.
class Random {
public:
    // The seed a run starts with unless it is given one.
    static constexpr uint32_t DefaultSeed = 5489u;

    static void InitState(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
};

}  // namespace Engine
