// The one source of 32-bit random numbers for the whole game, seedable so that a seeded run is
// reproducible.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint32_t seed);
    // A uniformly distributed 32-bit value.
    static uint32_t next();
    // A value in [0, 1): next() / 2^32.
    static double unit();
    // An integer in [low, high], inclusive; low when high < low.
    static int32_t range(int32_t low, int32_t high);
};

}  // namespace engine
